#pragma once

#include "engine/position/engine_position.h"
#include "engine/position/position_key.h"

// How often each position of the game line has occurred, with the side to
// move: a fixed pool of entries hashed by the key with the side folded in.
struct SennichiteEntry {
  uint32_t lo;  // key lo XOR side to move
  uint32_t hi;
  int count;
  SennichiteEntry* next;
};

constexpr int kSennichiteCapacity = 1500;

void ClearSennichiteTable();
SennichiteEntry* FindSennichiteEntry(const PositionKey& key, int side);
// Counts the position once more; silently not recorded when the pool is full.
void AddSennichitePosition(const EnginePosition& pos);
