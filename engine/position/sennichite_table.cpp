/*
 * Counts repeated positions of a game in hash chains over a fixed pool; entries go only when the
 * whole table is cleared.
 */
#include "engine/position/sennichite_table.h"

namespace {

SennichiteEntry Pool[kSennichiteCapacity];
SennichiteEntry* Buckets[kSennichiteCapacity];
int Count = 0;

SennichiteEntry*& BucketOf(uint32_t lo, uint32_t hi) { return Buckets[(lo + hi) % kSennichiteCapacity]; }

}  // namespace

void ClearSennichiteTable() {
  for (SennichiteEntry*& head : Buckets) head = nullptr;
  Count = 0;
}

SennichiteEntry* FindSennichiteEntry(const PositionKey& key, int side) {
  // PositionKey leaves out the side to move, so side 1 flips the lowest bit: 6 becomes 7.
  // AddSennichitePosition must fold it in the same way or its entries would not be found.
  const uint32_t lo = key.lo ^ static_cast<uint32_t>(side);
  for (SennichiteEntry* e = BucketOf(lo, key.hi); e; e = e->next) {
    if (e->lo == lo && e->hi == key.hi) return e;
  }
  return nullptr;
}

void AddSennichitePosition(const EnginePosition& pos) {
  if (Count == kSennichiteCapacity) return;
  PositionKey key;
  CalcPositionKey(pos, key);
  if (SennichiteEntry* e = FindSennichiteEntry(key, pos.teban)) {
    ++e->count;
    return;
  }
  const uint32_t lo = key.lo ^ static_cast<uint32_t>(pos.teban);
  SennichiteEntry*& head = BucketOf(lo, key.hi);
  Pool[Count++] = {lo, key.hi, 1, head};
  head = &Pool[Count - 1];
}
