/*
 * Advances one shared state on each draw, so equal seeds repeat equal sequences.
 */
#include "app/process_random.h"

namespace {

uint32_t state = 1;

}  // namespace

void SeedProcessRand(uint32_t seed) { state = seed; }

int ProcessRand() {
  // Unsigned arithmetic wraps at 32 bits, as the generator needs; seed 1 gives 41 first.
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & kProcessRandMax);
}
