#pragma once
#include <cstdint>

// The program's one runtime random generator, with the C runtime's range of
// 0 to 32,767 that the game flow's formulas are written for (rand() / 1019,
// m x rand / 32768, ...). Seeded once at start-up; tests seed it to repeat.
inline constexpr int kRuntimeRandMax = 32767;
void SeedRuntimeRand(uint32_t seed);
int RuntimeRand();
