// Captures and promotions of the quiescence search, recaptures, and the gain
// estimates they read.
#include <gtest/gtest.h>

#include <string>

#include "engine/position/move_gain.h"
#include "engine/stages/capture_moves.h"
#include "engine/stages/last_move_changes.h"
#include "engine/stages/stage_terms.h"
#include "engine/stages/takeback_moves.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Generated;
using engine_test::PositionAfter;
using engine_test::PositionFromSfen;
using engine_test::UsiList;

UsiList Captures(const EnginePosition& pos, int quiescenceDepth) {
  return Generated([&](std::span<EngineMove> area) { return GenCaptureMoves(pos, nullptr, quiescenceDepth, area); });
}

TEST(CaptureThreshold, DepthBeyondThreeUsesTheLastColumn) {
  EXPECT_EQ(CaptureThresholdFor(0, 5), CaptureThreshold[0][3]);
  EXPECT_EQ(CaptureThresholdFor(2, 3), 600);
  EXPECT_EQ(CaptureThresholdFor(1, 0), 100);
}

TEST(MoveGain, PlainValues) {
  const EnginePosition empty = PositionFromSfen("8k/9/9/9/9/9/9/9/K8 b - 1");
  const EnginePosition pawnHeld = PositionFromSfen("8k/9/9/9/9/9/9/9/K8 b P 1");
  // An undefended pawn taken by a gold: on the board 78, into an empty hand 91.
  EXPECT_EQ(MoveGain(empty, 0, KI, FU, 5, 6, 5, 5, 0), 169);
  EXPECT_EQ(MoveGain(pawnHeld, 0, KI, FU, 5, 6, 5, 5, 0), 159);
  // A rook promoting from outside its zone gains the dragon's worth; one
  // already in the zone counts as promoted.
  EXPECT_EQ(MoveGain(empty, 0, HI, KomaNASHI, 2, 4, 2, 3, 1), 1200 - 830);
  EXPECT_EQ(MoveGain(empty, 0, HI, KomaNASHI, 2, 3, 2, 2, 1), 0);
  EXPECT_EQ(MoveGain(empty, 1, HI, KomaNASHI, 2, 7, 2, 8, 1), 0);
  EXPECT_EQ(MoveGain(empty, 0, GI, KomaNASHI, 5, 5, 5, 4, 0), 0);
}

TEST(MoveGain, WeightedEqualsPlainInTheOpening) {
  const engine_test::PhaseScope opening(0);
  const EnginePosition pos = PositionFromSfen("8k/9/9/9/9/9/9/9/K8 b P 1");
  EXPECT_EQ(MoveGainWeighted(pos, 0, KI, FU, 5, 6, 5, 5, 0), MoveGain(pos, 0, KI, FU, 5, 6, 5, 5, 0));
}

// An undefended enemy pawn taken by a gold is worth 169: above the opening
// thresholds of depths 0 to 2, not above 200 from depth 3 on.
TEST(GenCaptureMoves, ThresholdByQuiescenceDepth) {
  const engine_test::PhaseScope opening(0);
  const EnginePosition pos = PositionFromSfen("8k/9/9/9/4p4/4G4/9/9/K8 b - 1");
  for (int q = 0; q <= 2; ++q) EXPECT_EQ(Captures(pos, q), (UsiList{"5f5e"})) << q;
  EXPECT_TRUE(Captures(pos, 3).empty());
  EXPECT_TRUE(Captures(pos, 5).empty());
}

struct CaptureCase {
  const char* what;
  const char* sfen;
  UsiList expected;
};

const CaptureCase kRookCases[] = {
    {"a defended piece on rank 3: no zone square in between, no move", "4k4/1g7/1p7/9/9/9/9/1R7/4K4 b - 1", {}},
    {"the piece on rank 1: the deepest zone square the enemy leaves alone",
     "1sg5k/9/9/9/9/9/9/1R7/4K4 b - 1",
     {"8h8c+"}},
    {"the piece on rank 1, rank 2 free", "1n6k/s8/9/9/9/9/9/1R7/4K4 b - 1", {"8h8b+"}},
    {"an enemy lance on rank 1 covers the whole file", "1lg5k/9/9/9/9/9/9/1R7/4K4 b - 1", {}},
    {"a pawn promotes by its push when nothing answers", "4k4/9/9/4P4/9/9/9/9/4K4 b - 1", {"5d5c+"}},
};

TEST(GenCaptureMoves, RookAndPawnPromotions) {
  const engine_test::PhaseScope opening(0);
  for (const CaptureCase& c : kRookCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Captures(PositionFromSfen(c.sfen), 0), c.expected);
  }
}

TEST(ChangedSquares, EmptyChangeList) {
  const EnginePosition pos = PositionAfter("8k/9/9/9/4p4/4G4/9/9/K8 b - 1");
  EXPECT_EQ(IsChangedSquare(5, 5), 0);
  EXPECT_TRUE(Generated([&](std::span<EngineMove> area) { return GenChangedSquareMoves(pos, 0, area); }).empty());
}

// The rook takes the pawn on 5e; the gold takes the rook back on a square
// the capture changed.
TEST(ChangedSquares, CaptureOnASquareTheLastMoveChanged) {
  const engine_test::PhaseScope opening(0);
  const EnginePosition pos = PositionAfter("4r3k/9/9/9/4P4/5G3/9/9/K8 w - 1", {"5a5e"});
  const UsiList moves = Generated([&](std::span<EngineMove> area) { return GenChangedSquareMoves(pos, 0, area); });
  EXPECT_TRUE(engine_test::Contains(moves, "4f5e"));
  for (const std::string& m : moves) {
    EXPECT_EQ(IsChangedSquare(m[2] - '0', m[3] - 'a' + 1), 1) << m;
  }
}

struct TakebackCase {
  const char* what;
  const char* sfen;
  UsiList expected;
  int best;
};

// The square is 5e in every case.
const TakebackCase kTakebackCases[] = {
    {"undefended silver: every attacker, best 101", "k8/9/9/9/4s3R/4P4/9/9/K8 b - 1", {"5f5e", "1e5e"}, 101},
    {"undefended pawn: every attacker, best 0", "k8/9/9/9/4p3R/4P4/9/9/K8 b - 1", {"5f5e", "1e5e"}, 0},
    {"defended silver: the rook would lose 631 and is not offered", "k8/9/9/4p4/4s3R/4P4/9/9/K8 b - 1", {"5f5e"}, -1},
    {"the first attacker already loses more than 400", "k8/9/9/4p4/4s3R/9/9/9/K8 b - 1", {}, 0},
};

TEST(GenTakebackMoves, StopsAtTheFirstClearlyLosingRecapture) {
  const engine_test::PhaseScope opening(0);
  for (const TakebackCase& c : kTakebackCases) {
    SCOPED_TRACE(c.what);
    const EnginePosition pos = PositionFromSfen(c.sfen);
    int best = -99;
    EXPECT_EQ(Generated([&](std::span<EngineMove> area) { return GenTakebackMoves(pos, 5, 5, area, best); }),
              c.expected);
    // -1: the best is the pawn's own exchange value.
    const int expectedBest = c.best == -1 ? ExchangeValue(pos, 0, GI, 5, 5, pos.ban[5][6]) : c.best;
    EXPECT_EQ(best, expectedBest);
  }
}

}  // namespace
