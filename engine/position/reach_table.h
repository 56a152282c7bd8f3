#pragma once

#include "engine/position/position_key.h"

// The positions the current search line has reached (reached 1) or can reach
// in one move (reached 0): a fixed pool of entries appended in order and cut
// from the end, hashed by key. Lookups compare both key words only.
struct ReachEntry {
  uint32_t lo;
  uint32_t hi;
  int ply;
  int reached;
  ReachEntry* prev;
  ReachEntry* next;
};

constexpr int kReachCapacity = 600;

void ClearReachTable();
ReachEntry* FindReachEntry(const PositionKey& key);
// 1 (and nothing stored) when the pool is full, else 0.
int AddReachEntry(const PositionKey& key, int ply, int reached);
// Forgets the entries from index `start` on.
void CutReachTable(int start);
int ReachEntryCount();
