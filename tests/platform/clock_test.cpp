/*
 * Checks that the 32-bit millisecond count can wrap to zero without spoiling elapsed times, and
 * that it advances with real time.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(Clock, DifferencesSurviveTheWrap) {
  constexpr auto kWrap = std::chrono::milliseconds(uint64_t{1} << 32);
  const uint32_t before = WrappedMilliseconds(kWrap - 5ms);
  const uint32_t after = WrappedMilliseconds(kWrap + 10ms + 999us);
  // 5 ms before 2^32 gives 0xFFFFFFFB; 10.999 ms after it gives 10, the fraction dropped. Unsigned
  // subtraction yields 15.
  EXPECT_EQ(before, 0xFFFFFFFBu);
  EXPECT_EQ(after, 10u);
  EXPECT_EQ(static_cast<uint32_t>(after - before), 15u);
}

TEST(Clock, CountsMilliseconds) {
  const uint32_t start = TimeGetTime();
  std::this_thread::sleep_for(20ms);
  const uint32_t elapsed = TimeGetTime() - start;
  EXPECT_GE(elapsed, 20u);
  EXPECT_LT(elapsed, 60'000u);
}

}  // namespace
