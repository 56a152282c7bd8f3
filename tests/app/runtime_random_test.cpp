/*
 * Checks that the seeded generator repeats a known sequence and that 100000 draws from seed 12345
 * reach kRuntimeRandMax and do not exceed it.
 */
#include "app/runtime_random.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeRand, RepeatsItsSequenceAndStaysInTheRuntimesRange) {
  // The C runtime's first values for seed 1.
  SeedRuntimeRand(1);
  EXPECT_EQ(RuntimeRand(), 41);
  EXPECT_EQ(RuntimeRand(), 18467);
  EXPECT_EQ(RuntimeRand(), 6334);
  SeedRuntimeRand(12345);
  int highest = 0;
  for (int i = 0; i < 100000; ++i) highest = std::max(highest, RuntimeRand());
  EXPECT_EQ(highest, kRuntimeRandMax);
}

}  // namespace
