// bridge_cli over the real engine: a think from the start, mate lines of
// problems of known length checked by the game's rules, a ponder hit and a
// miss, the speed measurement, and refused arguments.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/tool_run.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/mate_line_check.h"

namespace {

// The answer line: ms, move, score, senkei, yosoku, phase.
const std::regex kAnswer(
    "WM_COMPUTER_MOVE ms ([0-9]+) move (\\S+) score -?[0-9]+ senkei [0-9]+ yosoku (\\S+) phase [0-4]\n");
// A record out of the book, sente to move; with this seed the engine plays
// B*2b and expects B*3i.
constexpr char kGame[] = KIFU_FIXTURES "/game.csa";
constexpr char kSeed[] = "7";

// The tests judge a run only by its exit status, its output and its error text.
class BridgeCliTest : public ::testing::Test {
 protected:
  BridgeCliTest() : folder("bridge_cli") {}
  ToolRun Bridge(const std::vector<std::string>& args) { return RunTool(BRIDGE_CLI, args, folder); }
  // Only the human's reply varies. Game, level and seed stay fixed so that the engine's prediction
  // is the same in each run and the reply alone decides between hit and miss.
  ToolRun Ponder(const std::string& human) {
    return Bridge({"ponder", "--kifu", kGame, "--level", "3", "--byoyomi-ms", "20000", "--seed", kSeed, "--human",
                   human, "--after-ms", "200"});
  }
  TempFolder folder;
};

TEST_F(BridgeCliTest, ThinkFromTheStartPostsALegalMoveAfterTheMinimum) {
  const ToolRun run = Bridge({"think", "--sfen", std::string(devkit::kStartSfen), "--level", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::smatch m;
  // The whole output has to match, so an extra line before or after the answer fails too. The
  // groups in m point into run.out, which must therefore outlive them.
  ASSERT_TRUE(std::regex_match(run.out, m, kAnswer)) << run.out;
  // Only a lower bound on the milliseconds is checked, so a slow machine cannot fail this.
  EXPECT_GE(std::stoi(m[1]), 950);
  Kyokumen start;
  ASSERT_TRUE(devkit::ParseSfen(devkit::kStartSfen, start));
  Sashite move;
  // The text is parsed against the board first and judged by the rules after that, because a
  // well-formed move can still be illegal.
  ASSERT_TRUE(devkit::ParseUsiMove(start, m[2].str(), move)) << m[2];
  EXPECT_TRUE(devkit::IsLegal(start, move)) << m[2];
}

TEST_F(BridgeCliTest, MateLinesHaveTheProblemsLengthAndEndInMate) {
  struct Case {
    const char* sfen;
    int plies;
  };
  // Sente mates with its own move, so the lengths are odd. In the first problem a gold dropped on
  // 5b is guarded by the pawn on 5c and covers every square the king could flee to: 1 ply. Gote
  // holds all the pieces left over, so it can interpose wherever a line check leaves room.
  const Case cases[] = {{"4k4/9/4P4/9/9/9/9/9/9 b G2r2b3g4s4n4l17p 1", 1},
                        {"9/4k4/9/4G4/9/9/9/9/9 b GGG2r2b4s4n4l18p 1", 3},
                        {"6sk1/9/7pp/9/9/9/9/7+R1/9 b GSr2b3g2s4n4l16p 1", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sfen);
    const ToolRun run = Bridge({"mate", "--sfen", c.sfen});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream out(run.out);
    std::string word;
    int result = 0;
    // The output is read word by word: the message name, the number of plies, the word "line",
    // then moves until the text ends.
    out >> word >> result;
    EXPECT_EQ(word, "WM_TSUME_RESULT");
    EXPECT_EQ(result, c.plies);
    out >> word;
    EXPECT_EQ(word, "line");
    Kyokumen board;
    ASSERT_TRUE(devkit::ParseSfen(c.sfen, board));
    // A copy of the problem, because board advances with each move read while the check of the
    // whole line has to begin from the first position.
    const Kyokumen start = board;
    std::vector<Sashite> line;
    // Each move is parsed on the board left by the ones before it, so the order of parsing, moving
    // and storing matters.
    for (std::string usi; out >> usi;) {
      Sashite move;
      ASSERT_TRUE(devkit::ParseUsiMove(board, usi, move)) << usi;
      board.Move(move);
      line.push_back(move);
    }
    // The announced number and the length of the printed line are compared with the problem
    // separately, as a valid mate line could still be of another length.
    EXPECT_EQ(static_cast<int>(line.size()), c.plies);
    const mate_check::Verdict verdict = mate_check::CheckMateLine(start, line);
    EXPECT_TRUE(verdict.valid) << verdict.reason;
  }
  // One pawn in hand is all sente has besides the moves it cannot make, so there is no mate. The
  // exact comparison also shows that no line part follows the 0.
  const ToolRun none = Bridge({"mate", "--sfen", "4k4/9/9/9/9/9/9/9/9 b P2r2b4g4s4n4l17p 1"});
  EXPECT_EQ(none.out, "WM_TSUME_RESULT 0\n");
}

TEST_F(BridgeCliTest, PonderHitsOnThePredictedReplyAndMissesOnAnother) {
  struct Case {
    const char* human;
    const char* verdict;
  };
  // The same prediction is met once and missed once. In both cases the tool must go on to deliver
  // an answer, not just the verdict.
  for (const Case& c : {Case{"B*3i", "ponder hit"}, Case{"4i3i", "ponder miss"}}) {
    const ToolRun run = Ponder(c.human);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string first = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(first, c.verdict);
    // Skips the verdict and its newline: "ponder hit" has 10 characters, so the rest starts at 11.
    // That rest must be exactly one answer line.
    const std::string rest = run.out.substr(first.size() + 1);
    EXPECT_TRUE(std::regex_match(rest, kAnswer)) << rest;
  }
}

TEST_F(BridgeCliTest, SpeedPostsTheMeasuredTime) {
  const ToolRun run = Bridge({"speed"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The pattern wants a first digit from 1 to 9, so a measured time of 0 fails.
  EXPECT_TRUE(std::regex_match(run.out, std::regex("WM_SPEED_MEASURED [1-9][0-9]*\n"))) << run.out;
}

TEST_F(BridgeCliTest, BadArgumentsAreRefused) {
  // The cases include an empty command line, an unknown command, a board of two ranks instead of
  // nine, two sources for one position, and an option that lacks its value.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"dance"},
      {"think"},
      {"think", "--sfen", "9/9 b - 1"},
      {"think", "--sfen", std::string(devkit::kStartSfen), "--level", "6"},
      {"think", "--kifu", kGame, "--sfen", std::string(devkit::kStartSfen)},
      {"think", "--kifu", kGame, "--ply", "400"},
      {"ponder", "--sfen", std::string(devkit::kStartSfen)},
      {"ponder", "--kifu", kGame, "--ply", "3", "--human", "B*3i"},
      {"mate", "--sfen", std::string(devkit::kStartSfen), "--side", "2"},
      {"speed", "--after-ms"},
      {"speed", "--volume", "3"}};
  for (const auto& args : cases) {
    const ToolRun run = Bridge(args);
    // The last argument labels a failure. The empty list needs its own branch, since back() on an
    // empty vector is undefined.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args.back());
    EXPECT_NE(run.err.find("usage"), std::string::npos) << run.err;
  }
}

}  // namespace
