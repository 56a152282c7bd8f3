// The check counts of the engine's perft against brute force: every move of
// the walk made and the opponent's king tested. The depth is 4, or what the
// build sets (the slow suite runs 5).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/interface/board_conversion.h"
#include "engine/position/engine_position.h"
#include "engine/position/make_move.h"
#include "tools/devkit/sfen.h"
#include "tools/engine_perft.h"

#ifndef PERFT_CHECKS_DEPTH
#define PERFT_CHECKS_DEPTH 4
#endif
// The test's name carries the depth, so that both suites can be told apart.
#define PERFT_CHECKS_TEST_NAME_(depth) StartPositionToDepth##depth##AgreesWithBruteForce
#define PERFT_CHECKS_TEST_NAME(depth) PERFT_CHECKS_TEST_NAME_(depth)

namespace {

void CountChecks(EnginePosition& pos, std::vector<EngineMove>& area, size_t ply, std::vector<uint64_t>& checks) {
  const std::span<EngineMove> moves = GenPerftMoves(pos, std::span(area).subspan(ply * kPerftAreaSize, kPerftAreaSize));
  for (const EngineMove& m : moves) {
    MakeMove(pos, m, false);
    checks[ply] += KingInCheck(pos, pos.teban);
    if (ply + 1 < checks.size()) CountChecks(pos, area, ply + 1, checks);
    UnmakeMove(pos, m, false);
  }
}

TEST(PerftChecks, PERFT_CHECKS_TEST_NAME(PERFT_CHECKS_DEPTH)) {
  Kyokumen k;
  ASSERT_TRUE(devkit::ParseSfen(devkit::kStartSfen, k));
  uint8_t board[kEngineBanSize];
  k.ToEngineBan(board);
  EnginePosition pos;
  ASSERT_EQ(SetupEnginePosition(pos, board, k.teban), 0);

  const int depth = PERFT_CHECKS_DEPTH;
  std::vector<uint64_t> checks;
  EnginePerftCounts(pos, depth, &checks);
  std::vector<uint64_t> bruteForce(depth, 0);
  std::vector<EngineMove> area(depth * kPerftAreaSize);
  CountChecks(pos, area, 0, bruteForce);
  EXPECT_EQ(checks, bruteForce);
  EXPECT_EQ(bruteForce[2], 48u);
}

}  // namespace
