// Runs kifu_tool as a developer does, on the record fixtures and on files it
// writes itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/record/temp_folder.h"
#include "tests/tools/tool_run.h"

namespace {

namespace fs = std::filesystem;

// The folder is a macro that the build must define, as it does KIFU_TOOL below.
const fs::path kFixtures = KIFU_FIXTURES;

// What the tool prints for the system's text.
std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932); }

std::string Fixture(const char* name) { return (kFixtures / name).string(); }

ToolRun RunKifuTool(const std::vector<std::string>& args, const TempFolder& folder) {
  return RunTool(KIFU_TOOL, args, folder);
}

// This is the first line the tool prints for an even game, newline included, so expected outputs
// can be built by appending the move line and the end line.
constexpr const char* kHirate = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1\n";

TEST(KifuTool, MovesPrintsTheStartTheMainLineAndItsEnd) {
  TempFolder folder("kifu_tool_moves");
  // A marked record under .kif (in capitals): the BKF reader refuses it and
  // the marked KIF reader reads it.
  fs::copy_file(Fixture("marked.pkf"), folder.Native("marked.KIF"));
  // The last line is a number and the name of the ending. The number belongs to the kind of ending
  // and is not a move count: this record has 8 moves and the handicap record 10, yet both end in
  // 14.
  const std::string marked = std::string(kHirate) + "7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 8b4b\n" + Utf8("14 中断\n"_sj);
  // The cases cover a normal ending, a record with no ending (printed as "-"), and a handicap
  // start where White's lance on 1a is missing and White moves first. In the second case 8h2b has
  // no "+", so a bishop that declines promotion must be kept as such.
  const struct {
    std::string file;
    std::string expected;
  } cases[] = {
      {Fixture("plain.kif"), std::string(kHirate) +
                                 "7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 8b4b 5i6h 5a6b 6h7h 6b7b 5g5f 7b8b 2e2d 2c2d "
                                 "2h2d P*2c 2d2h 4a5b 7f7e 9c9d 7e7d 7c7d P*7c 8a7c 2h2c+ 3a2b 2c2d\n" +
                                 Utf8("2 投了\n"_sj)},
      {Fixture("funari.kif"), std::string(kHirate) + "7g7f 3c3d 8h2b 3a2b\n-\n"},
      {Fixture("handicap.kif"),
       "lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1\n"
       "3c3d 7g7f 4c4d 2g2f 2b3c 2f2e 3a4b 3i4h 4b4c 5i6h\n" +
           Utf8("14 中断\n"_sj)},
      {Fixture("marked.pkf"), marked},
      {folder.Native("marked.KIF"), marked},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunKifuTool({"moves", c.file}, folder);
    EXPECT_EQ(run.status, 0) << c.file << ": " << run.err;
    EXPECT_EQ(run.out, c.expected) << c.file;
  }

  // Converted to every single-line format, the main line and its end stay.
  const std::string plain = RunKifuTool({"moves", Fixture("plain.kif")}, folder).out;
  for (const char* name : {"x.qvf", "x.csa", "x.ki2"}) {
    // Without a successful conversion there would be no file to read back, so a failure here stops
    // the test.
    ASSERT_EQ(RunKifuTool({"convert", Fixture("plain.kif"), folder.Native(name)}, folder).status, 0) << name;
    EXPECT_EQ(RunKifuTool({"moves", folder.Native(name)}, folder).out, plain) << name;
  }

  // A record without moves prints an empty second line.
  folder.Write("start.kif", "手合割：平手\n手数----指手---------消費時間--\n"_sj);
  EXPECT_EQ(RunKifuTool({"moves", folder.Native("start.kif")}, folder).out, std::string(kHirate) + "\n-\n");
}

// A conversion keeps the whole graph, whatever the two formats: the dump of
// every copy equals the dump of the original, and writing a read copy again
// gives the same bytes.
TEST(KifuTool, ConvertedRecordsKeepTheWholeGraph) {
  TempFolder folder("kifu_tool_convert");
  for (const char* name : {"branches.kif", "comments.kif", "times.kif", "diagram.kif", "marked.pkf"}) {
    const std::string original = RunKifuTool({"dump", Fixture(name)}, folder).out;
    // A failed run prints nothing on standard output, so without this guard two failed dumps would
    // compare as equal.
    ASSERT_FALSE(original.empty()) << name;
    const std::string ckf = folder.Native("copy.ckf");
    const std::string kif = folder.Native("copy.kif");
    const std::string bkf = folder.Native("again.bkf");
    // The copies form a chain, fixture to ckf to kif to bkf, so a detail lost at one step is
    // missing from the later ones too. The file names are the same for each fixture, so each
    // conversion overwrites the copy of the round before.
    ASSERT_EQ(RunKifuTool({"convert", Fixture(name), ckf}, folder).status, 0) << name;
    ASSERT_EQ(RunKifuTool({"convert", ckf, kif}, folder).status, 0) << name;
    ASSERT_EQ(RunKifuTool({"convert", kif, bkf}, folder).status, 0) << name;
    EXPECT_EQ(RunKifuTool({"dump", ckf}, folder).out, original) << name;
    EXPECT_EQ(RunKifuTool({"dump", kif}, folder).out, original) << name;
    // This also requires .kif and .bkf to be written with identical bytes, since the two files
    // differ only in extension.
    EXPECT_EQ(folder.Read("again.bkf"), folder.Read("copy.kif")) << name;
  }
}

TEST(KifuTool, DumpShowsBranchesCommentsAndTimes) {
  TempFolder folder("kifu_tool_dump");
  const std::string branches = RunKifuTool({"dump", Fixture("branches.kif")}, folder).out;
  // The heading names the move where the lines part and which of the alternatives follows: here
  // the second of two at move 3.
  EXPECT_NE(branches.find(Utf8("変化 3 (2/2)\n   3 ▲６六歩\n"_sj)), std::string::npos) << branches;
  const std::string comments = RunKifuTool({"dump", Fixture("comments.kif")}, folder).out;
  // Comments on the starting position come before move 1 without indent, while a comment on a move
  // stands indented below it.
  EXPECT_NE(comments.find(Utf8("* 対局前のコメント\n* 開始局面の二行目\n   1 ▲７六歩\n      * 角道を開ける手\n"_sj)),
            std::string::npos)
      << comments;
  const std::string times = RunKifuTool({"dump", Fixture("times.kif")}, folder).out;
  EXPECT_NE(times.find(Utf8("   6 △３三角 (65s)\n"_sj)), std::string::npos) << times;
}

// Every error says what went wrong on standard error, exits with 1, prints
// nothing on standard output and leaves the folder as it was.
TEST(KifuTool, ErrorsChangeNoFile) {
  TempFolder folder("kifu_tool_errors");
  // Each of these files holds a known text, so that a tool that truncates or replaces its target
  // before it finds the error is caught below.
  for (const char* name : {"old.kif", "old.pkf", "old.vls", "old.txt"}) folder.Write(name, "old");
  folder.Write("garbage.kif", "not a record\n");
  // A directory under a record's name has a valid extension but cannot be opened as a file, which
  // gives the second "cannot write" case.
  fs::create_directory(folder.Native("folder.kif"));
  const auto at = [&folder](const char* name) { return folder.Native(name); };
  // Several cases pair a bad source with the existing old.kif: the source has to be read
  // completely before the target is touched. In others the source is good and the target's
  // extension or path is refused.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"moves", at("missing.kif")}, "cannot open"},
      {{"moves", Fixture("illegal_move.kif")}, "reading stopped at line 5"},
      {{"moves", at("old.txt")}, "no reader for this extension"},
      {{"dump", at("garbage.kif")}, "not a record of its format"},
      {{"convert", Fixture("plain.kif"), at("old.pkf")}, "read only: records are written as .kif, .bkf, .ckf, .ki2"},
      {{"convert", Fixture("plain.kif"), at("old.vls")}, "read only"},
      {{"moves", Fixture("utf8.kif")}, "not Shift-JIS text"},
      {{"convert", Fixture("handicap_unsupported.kif"), at("old.kif")}, "is not supported (line"},
      {{"convert", Fixture("plain.kif"), at("old.txt")}, "no writer for this extension"},
      {{"convert", Fixture("illegal_move.kif"), at("old.kif")}, "reading stopped"},
      {{"convert", at("missing.kif"), at("old.kif")}, "cannot open"},
      {{"convert", Fixture("plain.kif"), at("no_such_folder/new.kif")}, "cannot write"},
      {{"convert", Fixture("plain.kif"), at("folder.kif")}, "cannot write"},
      {{"moves"}, "usage"},
  };
  // Taken once, after the setup and before the first run, so a stray file left by one case also
  // shows up in the cases after it.
  const std::vector<std::string> before = FolderListing(folder);
  for (const auto& c : cases) {
    const ToolRun run = RunKifuTool(c.args, folder);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    // The message is searched for anywhere in the error text, so what the tool prints around it
    // may vary.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The listing catches files added or removed; the contents of the old files are compared
    // separately below.
    EXPECT_EQ(FolderListing(folder), before) << c.message;
    for (const char* name : {"old.kif", "old.pkf", "old.vls", "old.txt"})
      EXPECT_EQ(folder.Read(name), "old") << c.message;
  }
}

}  // namespace
