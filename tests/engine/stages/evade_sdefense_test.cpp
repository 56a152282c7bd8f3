// Escapes from and defence against what the opponent's last move attacked.
#include <gtest/gtest.h>

#include <string>

#include "engine/stages/evade_moves.h"
#include "engine/stages/sdefense_moves.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Contains;
using engine_test::Generated;
using engine_test::PositionAfter;
using engine_test::UsiList;

UsiList Evade(const EnginePosition& pos, int depth) {
  return Generated([&](std::span<EngineMove> area) { return GenEvadeMoves(pos, depth, 0, 0, area); });
}

UsiList Sdefense(const EnginePosition& pos, int depth) {
  return Generated([&](std::span<EngineMove> area) {
    int written = 0;
    const int kept = GenSdefenseMoves(pos, written, depth, area);
    EXPECT_GE(written, kept);
    return kept;
  });
}

struct EvadeCase {
  const char* what;
  const char* sfen;
  const char* lastMove;  // nullptr: no move made
  int depth;
  UsiList expected;
};

const EvadeCase kEvadeCases[] = {
    {"a gold the pawn push attacks escapes to its first safe square",
     "4k4/9/4p4/9/4G4/9/9/9/4K4 w - 1",
     "5c5d",
     2,
     {"5e5f"}},
    {"a gold attacked before the last move, which changed nothing there",
     "4k4/9/9/4p4/4G4/9/9/9/4K4 w - 1",
     "5a4a",
     2,
     {}},
    {"a rook attacked first by the enemy rook stays", "4k3r/9/9/9/4R4/9/9/9/K8 w - 1", "1a1e", 2, {}},
    {"a dragon in its place escapes", "4k3r/9/9/9/4+R4/9/9/9/K8 w - 1", "1a1e", 2, {"5e5i"}},
    {"room around the king, silver on file 5 toward file 4",
     "4k4/9/9/9/9/9/9/r3S4/3K5 b - 1",
     nullptr,
     3,
     {"6i5i", "6i7i", "5h4g"}},
    {"with 2 plies left nothing near the king moves", "4k4/9/9/9/9/9/9/r3S4/3K5 b - 1", nullptr, 2, {}},
    {"silver on file 4 toward file 5", "4k4/9/9/9/9/9/9/r4S3/4K4 b - 1", nullptr, 3, {"5i4i", "5i6i", "4h5g"}},
};

TEST(GenEvadeMoves, EdgeCases) {
  for (const EvadeCase& c : kEvadeCases) {
    SCOPED_TRACE(c.what);
    const EnginePosition pos = c.lastMove ? PositionAfter(c.sfen, {c.lastMove}) : PositionAfter(c.sfen);
    EXPECT_EQ(Evade(pos, c.depth), c.expected);
  }
}

TEST(GenSdefenseMoves, LeavesAGoldFacingAPawnToTheExchange) {
  EXPECT_TRUE(Sdefense(PositionAfter("4k4/9/4p4/9/4G4/9/9/9/4K4 w P 1", {"5c5d"}), 4).empty());
  EXPECT_TRUE(Contains(Sdefense(PositionAfter("4k4/9/5s3/9/4G4/9/9/9/K8 w P 1", {"4c4d"}), 4), "P*5f"));
}

// The rook on 1g attacks the gold on 5g along the seventh rank. Only pawns in
// hand, each square between on a file with an own pawn: no drop, but the
// silver, the cheapest of two defenders of 4g, moves in.
TEST(GenSdefenseMoves, InterpositionWithoutADrop) {
  const UsiList moves = Sdefense(PositionAfter("4k3r/9/9/9/5PPP1/9/4G4/6S2/K8 w P 1", {"1a1g"}), 4);
  EXPECT_TRUE(Contains(moves, "3h4g"));
  for (const char* between : {"P*2g", "P*3g", "P*4g"}) EXPECT_FALSE(Contains(moves, between)) << between;
}

}  // namespace
