#pragma once

#include <cstdint>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The engine's random generator: one 32-bit state, process-wide. The key
// table, the strategy choice and the book selection all draw from it.
void SetRandomSeed(uint32_t seed);
uint32_t NextRandom();

// One random entry per (square, kind slot, owner): flat index 34 s + 2 slot +
// owner with s = (x - 1) * 9 + (y - 1) and slot the base kind, + 8 promoted.
// Hand entries reuse the table: side i holding c of base kind k is entry
// 306 k + 2 c + i. The extra word (9 bits) serves the mate solver's key.
struct KeyEntry {
  uint32_t lo;
  uint32_t hi;
  uint32_t extra;
};
constexpr int kKeyTableSize = 81 * 17 * 2;
extern KeyEntry KeyTable[kKeyTableSize];

// Refills the table from the generator; every key computed before is invalid.
void InitKeyTable();

// The search key of a position: pieces on the board and hand counts. The side
// to move is not part of it.
struct PositionKey {
  uint32_t lo;
  uint32_t hi;
  friend constexpr bool operator==(const PositionKey&, const PositionKey&) = default;
};

void CalcPositionKey(const EnginePosition& pos, PositionKey& key);
// The key after `move`, on the position after the move.
void UpdatePositionKey(const EnginePosition& pos, const PositionKey& before, const EngineMove& move, PositionKey& key);
// The key after `move`, on the position before the move.
void NextPositionKey(const EnginePosition& pos, const PositionKey& before, const EngineMove& move, PositionKey& key);
