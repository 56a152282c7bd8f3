#include "app/runtime_random.h"

#include <atomic>

namespace {
// The linear congruential generator of the C runtime the formulas come from.
std::atomic<uint32_t> state{1};
}  // namespace

void SeedRuntimeRand(uint32_t seed) { state.store(seed); }

int RuntimeRand() {
  uint32_t current = state.load(), next;
  do {
    next = current * 214013u + 2531011u;
  } while (!state.compare_exchange_weak(current, next));
  return static_cast<int>((next >> 16) & kRuntimeRandMax);
}
