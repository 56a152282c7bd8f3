/*
 * Checks the generator against the C runtime's known sequence for a fixed seed, and that its
 * maximum turns up within 100,000 draws from another.
 */
#include "app/process_random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ProcessRand, GivesTheRuntimesSequenceAndReachesTheTopOfItsRange) {
  // The C runtime's first values for seed 1.
  SeedProcessRand(1);
  EXPECT_EQ(ProcessRand(), 41);
  EXPECT_EQ(ProcessRand(), 18467);
  EXPECT_EQ(ProcessRand(), 6334);
  SeedProcessRand(12345);
  int highest = 0;
  for (int i = 0; i < 100000; ++i) highest = std::max(highest, ProcessRand());
  EXPECT_EQ(highest, kProcessRandMax);
}

}  // namespace
