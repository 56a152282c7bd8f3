#pragma once

#include <cstdint>

// Fixed 64-bit keys shared by the opening book's position key and the record's
// position hash: both must index them the same way to find the same positions.
struct JosekiKey {
  uint32_t low;
  uint32_t high;
};

constexpr int kJosekiKeyCount = 2344;
// Board entries: (slot * 9 + rank) * 9 + file in the side to move's frame.
constexpr int kJosekiBoardKeys = 2268;
// Hand entries: base + count - 1; index 0 the side to move, 1 the opponent;
// by piece type 1 歩 .. 7 飛 (index 0 unused).
constexpr int kJosekiHandBase[2][8] = {
    {0, 2288, 2284, 2280, 2276, 2272, 2270, 2268},
    {0, 2326, 2322, 2318, 2314, 2310, 2308, 2306},
};
// How many counts of each type have an entry (a full set of that type).
constexpr int kJosekiHandMax[8] = {0, 18, 4, 4, 4, 4, 2, 2};

extern const JosekiKey JosekiKeyTable[kJosekiKeyCount];
