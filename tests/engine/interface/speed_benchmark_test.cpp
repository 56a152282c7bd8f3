// The speed benchmark's position and walk.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/interface/speed_benchmark.h"
#include "engine/position/move_generation.h"
#include "platform/clock.h"
#include "tests/engine/application_rules.h"
#include "tests/engine/engine_test_util.h"
#include "tools/devkit/sfen.h"

namespace {

// The SFEN comparison covers the board, the hands and the side to move. The second check compares
// the whole position with the one Rebuilt makes from it.
TEST(SpeedBenchmark, ThePosition) {
  EnginePosition pos;
  SetupBenchmarkPosition(pos);
  EXPECT_EQ(devkit::ToSfen(engine_test::KyokumenOf(pos)),
            "lks5l/3gg2r1/pbnps1ppp/4p4/9/P3nP3/1PPP2PPP/1KB2R3/LNSG2SNL b G3Pp 1");
  EXPECT_TRUE(engine_test::SamePosition(pos, engine_test::Rebuilt(pos)));
}

TEST(SpeedBenchmark, WalksEveryMoveAndLeavesThePositionAsItWas) {
  EnginePosition pos;
  SetupBenchmarkPosition(pos);
  const EnginePosition before = pos;
  std::vector<uint8_t> small(kBenchmarkFallbackSize);
  std::array<EngineMove, 600> area;
  int firstMoves = 0;
  GenAllMoves(pos, firstMoves, area);
  // A walk of one ply counts one for each generated move and nothing for the root, so it must
  // equal firstMoves exactly.
  EXPECT_EQ(BenchmarkWalk(pos, 0, 1, kBenchmarkCap, small, TimeGetTime()), firstMoves);
  const int64_t twoPlies = BenchmarkWalk(pos, 0, 2, kBenchmarkCap, small, TimeGetTime());
  // This is only a loose lower bound: it fails when the second ply is skipped or cut short,
  // without tying the test to an exact count.
  EXPECT_GT(twoPlies, int64_t{firstMoves} * 20);
  EXPECT_TRUE(engine_test::SamePosition(pos, before));
}

// The cap is in hundredths of a second and the clock in milliseconds, so 100 and 10000 below are 1
// s and 10 s.
TEST(SpeedBenchmark, StopsAtTheTimeCap) {
  EnginePosition pos;
  SetupBenchmarkPosition(pos);
  std::vector<uint8_t> small(kBenchmarkFallbackSize);
  // A start 10 s ago against a cap of 1 s: nothing is walked.
  EXPECT_EQ(BenchmarkWalk(pos, 0, 3, 100, small, TimeGetTime() - 10000), 0);
}

}  // namespace
