#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/mate/tsume_reply.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/mate/mate_test_problems.h"

namespace {

using engine_test::PositionFromSfen;
using namespace mate_test;

struct Solved {
  int code;
  std::vector<EngineMove> line;
};

Solved SolveIterative(const std::string& sfen, int depthLimit = 0) {
  SetTsumeReplyTimeLimit(kTsumeNoLimit);
  EnginePosition pos = PositionFromSfen(sfen);
  EngineMove line[kTsumeLineRoom];
  int length = 0;
  const int code = TsumeSolveIterative(pos, length, line, depthLimit);
  return {code, code == kTsumeMate ? std::vector<EngineMove>(line, line + length) : std::vector<EngineMove>{}};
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
      {kLanceNotPawn, kTsumeMate, 1},  // the lance, never the pawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sfen);
    const Solved s = SolveIterative(c.sfen);
    EXPECT_EQ(s.code, c.code);
    EXPECT_EQ(s.line.size(), c.plies);
    EXPECT_EQ(CheckLine(c.sfen, s.line), "");
  }
}

// Positions whose mates end in a check that only distant interpositions
// answer, each drop taken by the checker moving up and met by the next drop:
// none of them is futile at the end of a line. The first one's shortest line
// has 17 plies (the problem set has it); within 15 the solver finds none
// rather than a line the rules refuse.
TEST(TsumeSolveIterative, ALineNeverEndsBeforeAChainOfInterpositions) {
  struct Case {
    const char* sfen;
    int depthLimit;
    int code;
    size_t plies;
  };
  const Case cases[] = {
      {"9/1k7/3B5/2n6/3L5/1G7/9/9/9 b RPrb3g4s3n3l17p 1", 15, kTsumeNoMate, 0},  // the lance behind the bishop
      {"4RS3/5k3/3G5/9/7s1/9/9/9/9 b LPr2b3g2s4n3l17p 1", 0, kTsumeMate, 11},    // the dragon along the first rank
      {"9/5Lk2/8+B/9/7R1/9/9/9/9 b LRb4g4s4n2l18p 1", 0, kTsumeMate, 7},         // found by the random problems below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sfen);
    const Solved s = SolveIterative(c.sfen, c.depthLimit);
    ASSERT_EQ(s.code, c.code);
    EXPECT_EQ(s.line.size(), c.plies);
    if (c.code == kTsumeMate) {
      EXPECT_EQ(CheckLine(c.sfen, s.line), "");
    }
  }
}

// Small random mate problems: the defender's king on its first three ranks,
// a few pieces of each side around it, one to three pieces in the attacker's
// hand and every other piece with the defender.
class SmallProblems {
 public:
  explicit SmallProblems(uint32_t seed) : random_(seed) {}

  std::string Next() {
    for (auto& file : board_) file.fill("");
    left_ = {0, 2, 2, 4, 4, 4, 4, 18};
    kingX_ = 1 + Pick(9), kingY_ = 1 + Pick(3);
    board_[kingX_][kingY_] = "k";
    for (int n = 1 + Pick(3); n > 0; --n) Place(true);
    for (int n = Pick(3); n > 0; --n) Place(false);
    std::string hand;
    for (int n = 1 + Pick(3); n > 0; --n) {
      const int kind = 1 + Pick(7);
      if (left_[kind] > 0) --left_[kind], hand += kLetters[kind];
    }
    for (int kind = 1; kind <= 7; ++kind) {
      if (left_[kind] > 1) hand += std::to_string(left_[kind]);
      if (left_[kind] > 0) hand += static_cast<char>(kLetters[kind] + ('a' - 'A'));
    }
    return BoardText() + " b " + hand + " 1";
  }

 private:
  static constexpr const char* kLetters = "?RBGSNLP";  // by the engine's base kinds

  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

  // A piece near the king where the rules let it stand (no dead piece, no
  // second pawn on a file); gives up after a few tries.
  void Place(bool attacker) {
    for (int tries = 0; tries < 50; ++tries) {
      const int kind = 1 + Pick(7), x = kingX_ - 3 + Pick(7), y = kingY_ - 2 + Pick(6);
      if (left_[kind] == 0 || x < 1 || x > 9 || y < 1 || y > 9 || !board_[x][y].empty()) continue;
      const int ranksAhead = attacker ? y - 1 : 9 - y;
      if ((kind == 6 || kind == 7) && ranksAhead == 0) continue;
      if (kind == 5 && ranksAhead < 2) continue;
      const char letter = attacker ? kLetters[kind] : static_cast<char>(kLetters[kind] + ('a' - 'A'));
      if (kind == 7 && PawnOnFile(x, letter)) continue;
      const bool promoted = kind <= 2 && Pick(3) == 0;
      board_[x][y] = (promoted ? "+" : "") + std::string(1, letter);
      --left_[kind];
      return;
    }
  }

  bool PawnOnFile(int x, char pawn) const {
    for (int y = 1; y <= 9; ++y) {
      if (board_[x][y] == std::string(1, pawn)) return true;
    }
    return false;
  }

  std::string BoardText() const {
    std::string text;
    for (int y = 1; y <= 9; ++y) {
      int empty = 0;
      for (int x = 9; x >= 1; --x) {
        if (board_[x][y].empty()) {
          ++empty;
          continue;
        }
        if (empty > 0) text += std::to_string(empty);
        empty = 0;
        text += board_[x][y];
      }
      if (empty > 0) text += std::to_string(empty);
      if (y < 9) text += '/';
    }
    return text;
  }

  std::mt19937 random_;
  std::array<std::array<std::string, 10>, 10> board_;  // [file][rank]
  std::array<int, 8> left_{};                          // pieces of each kind not yet placed
  int kingX_ = 0, kingY_ = 0;
};

// Whatever the solver claims, with the deepening bounded and a short time
// limit (which may stop the line rebuild and leave the search's own line),
// is a mate by the game's rules.
TEST(TsumeSolveIterative, EveryClaimedMateIsAMateByTheRules) {
  SmallProblems problems(2);
  int mates = 0;
  for (int n = 0; n < 150; ++n) {
    const std::string sfen = problems.Next();
    EnginePosition pos = PositionFromSfen(sfen);
    if (KingInCheck(pos, 1)) continue;
    SetTsumeReplyTimeLimit(5);
    EngineMove line[kTsumeLineRoom];
    int length = 0;
    if (TsumeSolveIterative(pos, length, line, 11) != kTsumeMate) continue;
    ++mates;
    EXPECT_EQ(CheckLine(sfen, std::vector<EngineMove>(line, line + length)), "") << sfen;
  }
  SetTsumeReplyTimeLimit(kTsumeNoLimit);
  EXPECT_GT(mates, 10);
}

TEST(TsumeSolveIterative, APawnDropMateIsNoMate) {
  const Solved s = SolveIterative(kPawnDropOnly, 7);
  EXPECT_NE(s.code, kTsumeMate);
  EXPECT_TRUE(s.line.empty());
}

TEST(TsumeSolveIterative, AnEvenDepthLimitCountsAsTheOddOneBelow) {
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
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto stop = std::chrono::steady_clock::now();
  SetTsumeReplyTimeLimit(0);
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
  EXPECT_EQ(PackMove(reply), PackMove(s.line[0]));
  // Without a king to mate there is nothing to attack.
  EnginePosition noKing = PositionFromSfen("9/9/4P4/9/9/9/9/9/9 b G2r2b3g4s4n4l17p 1");
  EXPECT_EQ(TsumeReplyMove(noKing, EngineMove{}, reply, 0), 1);
  EXPECT_EQ(reply.from_x, -1);
}

TEST(TsumeReplyMove, MatedByAPawnDropAnswersTwo) {
  EnginePosition pos = PositionFromSfen("7nk/7lP/9/7N1/9/9/9/9/9 w 2r2b4g4s2n3l17p 1");
  EngineMove pawnDrop{};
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
  for (int i = 0; i < count; ++i) {
    if (!IsDrop(moves[i])) {
      EXPECT_LE(MateLengthAfter(pos, moves[i]), chosen) << i;
    }
  }
}

}  // namespace
