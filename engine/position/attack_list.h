#pragma once

#include "engine/position/attack_change.h"
#include "engine/position/engine_position.h"

// Insertion and removal in one side's attacker list of one square. A new
// entry goes behind every entry of a lower or equal key in its part, so among
// equal keys the later insertion is behind; lists are never re-sorted.
// `changes` is the ply's counter block, or nullptr to count nothing.

inline void InsertAttacker(EnginePosition& pos, int side, int x, int y, int piece, bool direct,
                           AttackChangeRecord* changes) {
  AttackRecord& r = AttacksAt(pos, x, y);
  const int total = r.total[side];
  if (total == kMaxAttackers) return;  // beyond the design limit: the entry is not kept
  int8_t* slots = r.slots[side];
  const int key = AttackerOrderKey[piece];
  int i = direct ? 0 : r.direct[side];
  const int end = direct ? r.direct[side] : total;
  while (i < end && AttackerOrderKey[slots[i]] <= key) ++i;
  for (int j = total; j > i; --j) slots[j] = slots[j - 1];  // lists are short: no library call
  slots[i] = static_cast<int8_t>(piece);
  r.total[side] = static_cast<int8_t>(total + 1);
  if (direct) ++r.direct[side];
  if (changes) ++changes[SquareIndex(x, y)].change[side];
}

inline void RemoveAttackerEntry(EnginePosition& pos, int side, int x, int y, int piece, AttackChangeRecord* changes) {
  AttackRecord& r = AttacksAt(pos, x, y);
  int8_t* slots = r.slots[side];
  const int total = r.total[side];
  int i = 0;
  while (i < total && slots[i] != piece) ++i;
  if (i == total) return;  // an entry refused at the design limit
  for (int j = i + 1; j < total; ++j) slots[j - 1] = slots[j];
  slots[total - 1] = 0;
  r.total[side] = static_cast<int8_t>(total - 1);
  if (i < r.direct[side]) --r.direct[side];
  if (changes) --changes[SquareIndex(x, y)].change[side];
}
