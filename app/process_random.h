#pragma once

#include <cstdint>

// The process's one pseudo-random sequence in the C runtime's range 0-32767,
// the same on every platform; the application shell seeds it at start-up.
// Every draw that indexes by "value × count / 32768" takes it from here. For
// the user-interface thread only.
constexpr int kProcessRandMax = 32767;

void SeedProcessRand(uint32_t seed);
int ProcessRand();
