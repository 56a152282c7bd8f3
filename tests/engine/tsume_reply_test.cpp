/*
 * Tests the mate solver, and the reply chosen with its help, on small positions with known
 * answers. The solver returns a code and, for a mate, a line of moves that a separate checker
 * replays from the same SFEN. Replies are then compared with the solver's own results: the
 * attacker plays the first move of the line, the defender the evasion that lasts longest. The time
 * limit is a setting that stays in force between calls, so the solving helper lifts it first and
 * the stop test lifts it again at its end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/search/tsume_reply.h"
#include "tests/engine/engine_test_util.h"
#include "tools/mate_line_check.h"

namespace {

using engine_test::PositionFromSfen;

constexpr const char* kHeadGold = "4k4/9/4P4/9/9/9/9/9/9 b G2r2b3g4s4n4l17p 1";
// A pawn on 1b, backed by the knight on 2d, would mate the cornered king, but shogi forbids mate
// by a pawn drop.
constexpr const char* kPawnDropOnly = "7nk/7l1/9/7N1/9/9/9/9/9 b P2r2b4g4s2n3l17p 1";
constexpr const char* kDragonFive = "6sk1/9/7pp/9/9/9/9/7+R1/9 b GSr2b3g2s4n4l16p 1";
// Must keep the solver busy for well over 100 ms, or the stop test has no running search to end.
constexpr const char* kHardNoAnswer = "3sks3/9/9/9/9/9/9/9/9 b RBrb4g2s4n4l18p 1";

struct Solved {
  int code;
  std::vector<EngineMove> line;
};

// The line is copied only for a mate; with any other code it comes back empty, whatever the solver
// left in its buffer.
Solved SolveIterative(const std::string& sfen, int depthLimit = 0) {
  SetTsumeReplyTimeLimit(kTsumeNoLimit);
  EnginePosition pos = PositionFromSfen(sfen);
  EngineMove line[kTsumeLineRoom];
  int length = 0;
  const int code = TsumeSolveIterative(pos, length, line, depthLimit);
  return {code, code == kTsumeMate ? std::vector<EngineMove>(line, line + length) : std::vector<EngineMove>{}};
}

// Returns an empty string for a valid mate line, else the checker's reason, so a failed comparison
// prints it.
std::string CheckLine(const std::string& sfen, const std::vector<EngineMove>& line) {
  const std::vector<Sashite> moves = mate_check::RecordLine(PositionFromSfen(sfen), line);
  const mate_check::Verdict v = mate_check::CheckMateLine(engine_test::KyokumenFromSfen(sfen), moves);
  return v.valid ? "" : v.reason;
}

TEST(TsumeSolveIterative, FindsTheShortestMateWithAValidLine) {
  struct Case {
    const char* sfen;
    int code;
    size_t plies;
  };
  const Case cases[] = {
      {kHeadGold, kTsumeMate, 1},
      {kDragonFive, kTsumeMate, 5},
      {"7nk/7l1/9/7N1/9/9/9/9/9 b PL2r2b4g4s2n2l17p 1", kTsumeMate, 1},  // the lance, never the pawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sfen);
    const Solved s = SolveIterative(c.sfen);
    EXPECT_EQ(s.code, c.code);
    // Plies count both sides' moves: a mate in 5 is three attacking moves and two answers.
    EXPECT_EQ(s.line.size(), c.plies);
    EXPECT_EQ(CheckLine(c.sfen, s.line), "");
  }
}

TEST(TsumeSolveIterative, APawnDropMateIsNoMate) {
  const Solved s = SolveIterative(kPawnDropOnly, 7);
  EXPECT_NE(s.code, kTsumeMate);
  EXPECT_TRUE(s.line.empty());
}

TEST(TsumeSolveIterative, AnEvenDepthLimitCountsAsTheOddOneBelow) {
  // A mate ends on the attacker's move and so has an odd length. Limit 4 leaves room for 3 plies
  // and misses the mate in 5; limit 6 includes it.
  EXPECT_EQ(SolveIterative(kDragonFive, 4).code, kTsumeNoMate);  // no mate of 3 plies or fewer
  EXPECT_EQ(SolveIterative(kDragonFive, 3).code, kTsumeNoMate);
  EXPECT_EQ(SolveIterative(kDragonFive, 6).code, kTsumeMate);
  EXPECT_EQ(SolveIterative(kDragonFive, 5).code, kTsumeMate);
}

TEST(TsumeSolveIterative, AStopFromAnotherThreadEndsTheSearch) {
  SetTsumeReplyTimeLimit(kTsumeNoLimit);
  EnginePosition pos = PositionFromSfen(kHardNoAnswer);
  std::atomic<int> code{-1};
  std::thread solver([&] {
    EngineMove line[kTsumeLineRoom];
    int length = 0;
    code = TsumeSolveIterative(pos, length, line, 0);
  });
  // Gives the solver time to get into its search, so that the new limit meets it at work.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto stop = std::chrono::steady_clock::now();
  // A limit of 0, set while the search runs, is the stop signal.
  SetTsumeReplyTimeLimit(0);
  // The thread uses pos and code by reference, so it must end before code is read and before they
  // go out of scope.
  solver.join();
  EXPECT_EQ(code, kTsumeAborted);
  EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::seconds(2));
  SetTsumeReplyTimeLimit(kTsumeNoLimit);
}

TEST(TsumeReplyMove, AttacksWithTheFirstMoveOfTheMate) {
  SetTsumeReplyTimeLimit(kTsumeNoLimit);
  EnginePosition pos = PositionFromSfen(kDragonFive);
  EngineMove reply{};
  ASSERT_EQ(TsumeReplyMove(pos, EngineMove{}, reply, 0), 0);
  const Solved s = SolveIterative(kDragonFive);
  ASSERT_FALSE(s.line.empty());
  // The packed forms are compared because the records may differ in fields that do not define the
  // move.
  EXPECT_EQ(PackMove(reply), PackMove(s.line[0]));
  // Without a king to mate there is nothing to attack.
  EnginePosition noKing = PositionFromSfen("9/9/4P4/9/9/9/9/9/9 b G2r2b3g4s4n4l17p 1");
  EXPECT_EQ(TsumeReplyMove(noKing, EngineMove{}, reply, 0), 1);
  EXPECT_EQ(reply.from_x, -1);
}

TEST(TsumeReplyMove, MatedByAPawnDropAnswersTwo) {
  EnginePosition pos = PositionFromSfen("7nk/7lP/9/7N1/9/9/9/9/9 w 2r2b4g4s2n3l17p 1");
  EngineMove pawnDrop{};
  // from_x stays 0 from the initialisation, as this is a drop: sente's pawn on 1b, already on the
  // board in the SFEN.
  pawnDrop.to_x = 1, pawnDrop.to_y = 2, pawnDrop.my_koma = FU | kOwnerBit[0];
  EngineMove reply{};
  EXPECT_EQ(TsumeReplyMove(pos, pawnDrop, reply, 7), 2);
  EXPECT_EQ(reply.from_x, -1);
}

TEST(TsumeReplyMove, ASingleEvasionIsPlayedAtOnce) {
  // The dragon next to the king covers every flight: only taking it is left.
  EnginePosition pos = PositionFromSfen("7k1/7+R1/9/9/9/9/9/9/9 w r2b4g4s4n4l18p 1");
  EngineMove moves[600];
  int count = 0;
  GenEvasions(pos, count, moves);
  // Guards the premise: with a second evasion the reply would no longer be forced.
  ASSERT_EQ(count, 1);
  EngineMove reply{};
  EXPECT_EQ(TsumeReplyMove(pos, EngineMove{}, reply, 0), 0);
  EXPECT_EQ(PackMove(reply), PackMove(moves[0]));
}

// The mate length after the defender's evasion, by the solver itself.
int MateLengthAfter(EnginePosition pos, const EngineMove& evasion) {
  MakeMove(pos, evasion, false);
  EngineMove line[kTsumeLineRoom];
  int length = 0;
  return TsumeSolveIterative(pos, length, line, 0) == kTsumeMate ? length : -1;
}

TEST(TsumeReplyMove, DefendsWithTheLongestResistance) {
  // The dragon problem after its first check (the dragon took the pawn on 2c).
  SetTsumeReplyTimeLimit(kTsumeNoLimit);
  EnginePosition pos = PositionFromSfen("6sk1/9/7+Rp/9/9/9/9/9/9 w GSPr2b3g2s4n4l16p 1");
  EngineMove reply{};
  ASSERT_EQ(TsumeReplyMove(pos, EngineMove{}, reply, 0), 0);
  ASSERT_NE(reply.from_x, -1);
  EXPECT_FALSE(IsDrop(reply));  // every interposing drop there is futile
  const int chosen = MateLengthAfter(pos, reply);
  EngineMove moves[600];
  int count = 0;
  GenEvasions(pos, count, moves);
  // No other evasion by a board move may hold out longer than the chosen one; drops are left out,
  // as above.
  for (int i = 0; i < count; ++i) {
    if (!IsDrop(moves[i])) {
      EXPECT_LE(MateLengthAfter(pos, moves[i]), chosen) << i;
    }
  }
}

}  // namespace
