/*
 * Hashes positions of the search line into chains of doubly linked entries taken from a fixed
 * pool. Entries leave in the reverse order of their arrival, so a caller can note ReachEntryCount
 * before adding and later pass it to CutReachTable.
 */
#include "engine/position/reach_table.h"

namespace {

ReachEntry Pool[kReachCapacity];
ReachEntry* Buckets[kReachCapacity];
int Count = 0;

ReachEntry*& BucketOf(uint32_t lo, uint32_t hi) { return Buckets[(lo + hi) % kReachCapacity]; }

}  // namespace

void ClearReachTable() {
  for (ReachEntry*& head : Buckets) head = nullptr;
  Count = 0;
}

ReachEntry* FindReachEntry(const PositionKey& key) {
  for (ReachEntry* e = BucketOf(key.lo, key.hi); e; e = e->next) {
    if (e->lo == key.lo && e->hi == key.hi) return e;
  }
  return nullptr;
}

int AddReachEntry(const PositionKey& key, int ply, int reached) {
  if (Count == kReachCapacity) return 1;
  ReachEntry& e = Pool[Count++];
  ReachEntry*& head = BucketOf(key.lo, key.hi);
  // New entries go in front, so a position stored twice is found by its latest entry.
  e = {key.lo, key.hi, ply, reached, nullptr, head};
  if (head) head->prev = &e;
  head = &e;
  return 0;
}

void CutReachTable(int start) {
  for (int i = Count - 1; i >= start; --i) {
    ReachEntry& e = Pool[i];
    if (e.prev) {
      e.prev->next = e.next;
    } else {
      BucketOf(e.lo, e.hi) = e.next;
    }
    if (e.next) e.next->prev = e.prev;
  }
  if (start < Count) Count = start < 0 ? 0 : start;
}

int ReachEntryCount() { return Count; }
