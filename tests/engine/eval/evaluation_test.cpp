// The static evaluation and its incremental update: the update agrees with a
// fresh evaluation wherever the design says it must, and the evaluation sees
// a position and its colour-reversed twin alike.
#include "engine/eval/evaluation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/eval/eval_preparation.h"
#include "engine/eval/positional_eval.h"
#include "engine/eval/search_evaluation.h"
#include "engine/position/make_move.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/value_tables.h"
#include "platform/native_path.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"

namespace {

using engine_test::PositionFromSfen;

constexpr const char* kStart = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";
// Games that reach captures, drops and promotions within a few moves.
const char* const kGameStarts[] = {
    kStart,
    "lnsgkgsnl/1r5b1/p1pppp1pp/6p2/1p7/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 1",
    "ln1gk2nl/1r1s2gb1/p1ppppsp1/1p4p1p/9/2P1P1P2/PPSP1P1PP/1BG3SR1/LN2KG1NL b - 1",
    "lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w RB 1",
};

class EvaluationTest : public testing::Test {
 protected:
  void SetUp() override { std::memset(PieceSquareTables, 0, sizeof PieceSquareTables); }
  void TearDown() override {
    GamePhase = 0;
    SelectKingTables(1);
  }
  // The shipped tables of the phase, with the king-relative values made
  // current for the root position.
  static void UseShippedTables(const EnginePosition& root, int phase, const int strategies[2]) {
    const auto folder = InstallFolder();
    ASSERT_TRUE(folder);
    SetSdbPath(*folder);
    ASSERT_EQ(LoadSdb(phase, strategies), 0);
    GamePhase = phase;
    PrepareKingTables(root, phase);
  }
};

// Replays a random game and checks every move: both updates agree, and they
// agree with a fresh evaluation unless the move is a king move after the
// opening (whose update re-values only some pieces, by design).
void CheckGame(const std::string& sfen, uint32_t seed, bool kingMovesExact) {
  EnginePosition pos = PositionFromSfen(sfen);
  int ply = 0;
  for (const EngineMove& move : engine_test::RandomGame(sfen, seed, 120)) {
    const int before = EvaluateStatic(pos);
    const int fromBefore = EvalDeltaPhase(pos, move, -before);
    MakeMove(pos, move, false);
    const int fromAfter = EvalDelta(move, pos, -before);
    ASSERT_EQ(fromBefore, fromAfter) << sfen << " seed " << seed << " ply " << ply;
    const bool exact = GamePhase == 0 || KindOf(move.my_koma) != OU || kingMovesExact;
    if (exact) {
      ASSERT_EQ(fromAfter, EvaluateStatic(pos)) << sfen << " seed " << seed << " ply " << ply;
    }
    ++ply;
  }
  EXPECT_GT(ply, 20);
}

TEST_F(EvaluationTest, IncrementalEqualsStaticOverRandomGames) {
  const int strategies[2] = {1, 0};
  for (int phase = 0; phase < 3; ++phase) {
    for (const char* sfen : kGameStarts) {
      for (uint32_t seed = 1; seed <= 6; ++seed) {
        UseShippedTables(PositionFromSfen(sfen), phase, strategies);
        CheckGame(sfen, seed * 7919 + phase, false);
      }
    }
  }
}

// With only pieces that a king move re-values (gold-like ones) or that have
// no king-relative value (rooks, dragons, kings), king moves update exactly.
TEST_F(EvaluationTest, KingMovesUpdateGoldsExactly) {
  const std::string sfen = "3gkg3/7r1/9/9/9/9/9/1R7/3GKG3 b - 1";
  const int strategies[2] = {0, 0};
  for (int phase = 1; phase < 3; ++phase) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      UseShippedTables(PositionFromSfen(sfen), phase, strategies);
      CheckGame(sfen, seed, true);
    }
  }
}

TEST_F(EvaluationTest, APassChangesNothing) {
  const EnginePosition pos = PositionFromSfen(kStart);
  EngineMove pass{};
  pass.from_x = pass.to_x = kPassX;
  EXPECT_EQ(EvalDelta(pass, pos, 123), 123);
  EXPECT_EQ(EvalDeltaPhase(pos, pass, -45), -45);
}

// Material only (the piece-square tables are zero here).
TEST_F(EvaluationTest, HandsAndTheHandCountPenalty) {
  struct Case {
    const char* sfen;
    int score;
  };
  const Case cases[] = {
      {kStart, 0},
      {"4k4/9/9/9/9/9/9/9/4K4 b G 1", 765},
      {"4k4/9/9/9/9/9/9/9/4K4 b GS 1", 765 + 680 - 5},
      {"4k4/9/9/9/9/9/9/9/4K4 b GSN 1", 765 + 680 + 440 - 120},
      {"4k4/9/9/9/9/9/9/9/4K4 b 2G2S 1", 765 + 750 + 680 + 670 - 275},
      {"4k4/9/9/9/9/9/9/9/4K4 b 6P 1", 91 + 81 + 58 + 20 + 3 + 1},
      {"4k4/9/9/9/9/9/9/9/4K4 w G3P 1", -(765 + 91 + 81 + 58)},
      {"4k4/9/9/9/9/9/9/9/4K4 b R2Gr 1", 1270 + 765 + 750 - 120 - 1270},
  };
  for (const Case& c : cases) EXPECT_EQ(EvaluateStatic(PositionFromSfen(c.sfen)), c.score) << c.sfen;
}

// Dropping one of three pieces other than pawns gives back 115 of the 120.
TEST_F(EvaluationTest, ADropReturnsItsPenaltyEntry) {
  EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b GSN 1");
  for (const EngineMove& m : engine_test::LegalMoves(pos)) {
    if (!IsDrop(m) || BaseKind(m.my_koma) != KE) continue;
    const int after = EvalDeltaPhase(pos, m, -EvaluateStatic(pos));
    EXPECT_EQ(after, -(765 + 680 - 5 + 470)) << "the knight is worth 470 on the board";
    return;
  }
  FAIL() << "no knight drop";
}

// In the opening a promotion gains the plain difference of the two kinds,
// plus the difference of the two tables.
TEST_F(EvaluationTest, OpeningPromotionGain) {
  EnginePosition pos = PositionFromSfen("4k4/9/4P4/3S5/9/9/9/9/4K4 b - 1");
  PieceSquareTables[0][PieceTableGroup[GI]][6 - 1][4 - 1] = 11;
  PieceSquareTables[0][PieceTableGroup[NG]][6 - 1][3 - 1] = 4;
  const int before = EvaluateStatic(pos);
  for (const EngineMove& m : engine_test::LegalMoves(pos)) {
    if (m.from_x != 6 || m.to_x != 6 || m.to_y != 3 || !m.naru) continue;
    EXPECT_EQ(-EvalDeltaPhase(pos, m, -before) - before, 690 - 620 + 4 - 11);
    return;
  }
  FAIL() << "no promoting silver move from (6, 4) to (6, 3)";
}

// The search's set-up of a position and of its twin (colours exchanged,
// board turned, the other side to move) agree: the same phase, the same
// score for the side to move, the proximity sums exchanged.
TEST_F(EvaluationTest, TheColourReversedTwinScoresAlike) {
  const auto folder = InstallFolder();
  ASSERT_TRUE(folder);
  SetSdbPath(*folder);
  int compared = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    const auto positions = engine_test::RandomGamePositions(kGameStarts[seed % 4], seed, 100);
    for (std::size_t i = 0; i < positions.size(); i += 3) {
      const EnginePosition& pos = positions[i];
      const EnginePosition twin = engine_test::ColourReversedTwin(pos);
      for (int strategy : {0, 1, 3, 5, 8, 10, 12}) {
        int strategies[2] = {0, 0};
        strategies[pos.teban] = strategy;
        const int swapped[2] = {strategies[1], strategies[0]};
        SearchEvaluation a, b;
        ASSERT_TRUE(PrepareSearchEvaluation(pos, strategies, a));
        ASSERT_EQ(PositionalStrategies[pos.teban], strategy);
        ASSERT_TRUE(PrepareSearchEvaluation(twin, swapped, b));
        const std::string where =
            "game " + std::to_string(seed) + " position " + std::to_string(i) + " strategy " + std::to_string(strategy);
        ASSERT_EQ(a.srate, b.srate) << where;
        ASSERT_EQ(a.score, b.score) << where;
        ASSERT_DOUBLE_EQ(a.proximity[0], b.proximity[1]) << where;
        ASSERT_DOUBLE_EQ(a.proximity[1], b.proximity[0]) << where;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 500);
}

}  // namespace
