#pragma once

#include <chrono>
#include <cstdint>

// The system's millisecond clock: milliseconds of the monotonic clock as a
// 32-bit counter that wraps every 49.7 days. Intervals are taken by unsigned
// subtraction (later - earlier), which stays right across the wrap.
uint32_t TimeGetTime();

// The counter value for a monotonic clock reading.
constexpr uint32_t WrappedMilliseconds(std::chrono::nanoseconds reading) {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(reading).count());
}
