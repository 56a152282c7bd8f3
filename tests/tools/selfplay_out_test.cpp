// engine-cli selfplay --out: the game saved as a record file reads back, by
// kifu_tool and by the program's own readers, as the game that was played.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kifu_session.h"
#include "tests/record/temp_folder.h"
#include "tests/tools/tool_run.h"

namespace {

// A short game without the book, so that every move carries a searched score.
ToolRun Selfplay(const std::string& out, const TempFolder& folder, std::vector<std::string> extra = {}) {
  // The fixed seed and the limit of six plies keep the game short and the run repeatable in its
  // options. The extra arguments come last, so an option given again there follows its first
  // value.
  std::vector<std::string> args{"selfplay", "--levels",  "1,2",    "--max-plies", "6",     "--byoyomi-ms",
                                "50",       "--no-book", "--seed", "1",           "--out", out};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunTool(ENGINE_CLI, args, folder);
}

// The rest of the line of selfplay's output that starts with the word.
std::string Field(const std::string& out, const std::string& word) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // Matches the word only at the start of the line, then skips one separator. A line that holds
    // nothing but the word gives an empty string.
    if (line.rfind(word, 0) == 0) return line.size() > word.size() ? line.substr(word.size() + 1) : "";
  }
  // The text returned for a missing line names the word, so a failed comparison shows which line
  // was absent. Numbers makes an empty list of it.
  return "<no " + word + " line>";
}

// Reading stops at the end or at the first thing that is not a number; what came before it is
// kept.
std::vector<int> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<int> numbers;
  for (int n; in >> n;) numbers.push_back(n);
  return numbers;
}

TEST(SelfplayOut, TheSavedGameReadsBackWithItsMovesAndEnd) {
  TempFolder folder("selfplay_out_moves");
  // A game that reaches the ply limit is saved with this ending, so every case expects the same
  // last line.
  const std::string jishogi = Cp932ToUtf8("8 持将棋"_sj);
  // One case takes its extension in capitals and a handicap start, so the start position must also
  // survive the round trip.
  const struct {
    const char* file;
    std::vector<std::string> extra;
    std::string end;
  } cases[] = {
      {"game.kif", {}, jishogi},
      {"game.bkf", {}, jishogi},
      {"game.ckf", {}, jishogi},
      {"game.ki2", {}, jishogi},
      {"handicap.KI2", {"--handicap", Cp932ToUtf8("二枚落ち"_sj)}, jishogi},
      {"game.csa", {}, jishogi},
      {"game.qvf", {}, jishogi},
  };
  for (const auto& c : cases) {
    const std::string file = folder.Native(c.file);
    const ToolRun play = Selfplay(file, folder, c.extra);
    ASSERT_EQ(play.status, 0) << c.file << ": " << play.err;
    const ToolRun read = RunTool(KIFU_TOOL, {"moves", file}, folder);
    EXPECT_EQ(read.status, 0) << c.file << ": " << read.err;
    // The expected text is put together from selfplay's own report: the start position, the moves
    // and the ending, in the order in which kifu_tool prints them.
    EXPECT_EQ(read.out, Field(play.out, "start") + "\n" + Field(play.out, "moves") + "\n" + c.end + "\n") << c.file;
  }
}

TEST(SelfplayOut, EveryMoveKeepsTheEngineInfoInBkfAndKif) {
  TempFolder folder("selfplay_out_info");
  for (const char* name : {"game.bkf", "game.kif"}) {
    const ToolRun play = Selfplay(folder.Native(name), folder);
    ASSERT_EQ(play.status, 0) << name << ": " << play.err;
    const std::vector<int> scores = Numbers(Field(play.out, "scores"));
    const std::vector<int> phases = Numbers(Field(play.out, "phases"));
    // One score for each of the six plies. The loop below runs over this count and indexes with
    // it, so a wrong number has to stop the test here.
    ASSERT_EQ(scores.size(), 6u) << play.out;

    KifuSession session;
    ASSERT_EQ(session.Load(folder.System(name).c_str()).status, kKifuFileDone) << name;
    for (size_t ply = 1; ply <= scores.size(); ++ply) {
      // Plies count from 1 in the record and from 0 in the printed lists, hence the ply - 1 below.
      const SashiteNode* move = session.kifu.SashiteAt(static_cast<int>(ply));
      ASSERT_NE(move, nullptr) << name << " ply " << ply;
      EXPECT_EQ(move->info.value, scores[ply - 1]) << name << " ply " << ply;
      EXPECT_EQ(move->info.phase, phases[ply - 1]) << name << " ply " << ply;
      // Selfplay's output is not consulted for this value, so the test asks only that it was set.
      EXPECT_NE(move->info.senkei, 0) << name << " ply " << ply;
    }
    // The ending is stored as a node of its own after the last move, so a game of six moves has it
    // at 7.
    EXPECT_EQ(session.kifu.SashiteAt(7)->sashite.kind, kSashiteJishogi) << name;
  }
}

TEST(SelfplayOut, AFailedSaveSaysWhyAndChangesNoFile) {
  TempFolder folder("selfplay_out_errors");
  const std::vector<std::string> old{"old.kif", "old.pkf", "old.vls", "old.txt"};
  for (const std::string& name : old) folder.Write(name, "old");
  std::filesystem::create_directory(folder.Native("folder.kif"));
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"old.vls", "read only"},
      {"old.pkf", "read only"},
      {"old.txt", "no writer for this extension"},
      {"no_such_folder/new.kif", "cannot write"},
      {"folder.kif", "cannot write"},
  };
  // The listing is taken after the old files and the directory exist, so a later difference can
  // only come from a run.
  const std::vector<std::string> before = FolderListing(folder);
  for (const auto& c : cases) {
    const std::string file = folder.Native(c.file);
    // One ply is enough here, as the save is what is being tested.
    const ToolRun play = Selfplay(file, folder, {"--max-plies", "1"});
    EXPECT_EQ(play.status, 1) << c.file;
    // The game is printed even though the save fails, so standard output is not empty and only the
    // status and the error text report the failure. The newline in the pattern ties the word to
    // the start of a line.
    EXPECT_NE(play.out.find("\nresult "), std::string::npos) << c.file << ": the game is still shown";
    // The message must name the target file as it was given on the command line, followed by the
    // reason.
    EXPECT_NE(play.err.find("engine-cli: " + file + ": "), std::string::npos) << play.err;
    EXPECT_NE(play.err.find(c.message), std::string::npos) << play.err;
    EXPECT_EQ(FolderListing(folder), before) << c.file;
    for (const std::string& name : old) EXPECT_EQ(folder.Read(name), "old") << c.file;
  }
}

}  // namespace
