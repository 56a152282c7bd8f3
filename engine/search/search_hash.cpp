/*
 * Chains entries from a fixed pool into buckets chosen by the sum of the key halves. Key, ply and
 * tag together identify an entry, so one position met at two plies has two entries. A store first
 * looks for an existing entry and merges into it, and otherwise takes the next free one.
 */
#include "engine/search/search_hash.h"

namespace {

HashEntry* Buckets[kHashBuckets];
HashEntry Pool[kHashPoolSize];
int Used = 0;
int StoreCalls = 0;

HashEntry*& BucketOf(const PositionKey& key) { return Buckets[(key.lo + key.hi) % kHashBuckets]; }

}  // namespace

int32_t ReplyCode(const EngineMove& reply) {
  if (IsPass(reply)) return 0xFFFF;
  // A move from 77 to 76 gives 77 x 256 + 76 = 19788.
  const int from = IsDrop(reply) ? BaseKind(reply.my_koma) : reply.from_x * 10 + reply.from_y;
  return from * 256 + reply.to_x * 10 + reply.to_y;
}

void HashClear() {
  // Emptying the buckets is enough: old pool entries become unreachable and are overwritten from
  // index 0.
  for (HashEntry*& head : Buckets) head = nullptr;
  Used = 0;
  StoreCalls = 0;
}

HashEntry* HashFind(const PositionKey& key, int ply, int tag) {
  for (HashEntry* e = BucketOf(key); e; e = e->next) {
    if (e->keyLo == key.lo && e->keyHi == key.hi && e->ply == ply && e->tag == tag) return e;
  }
  return nullptr;
}

HashEntry* HashStore(const PositionKey& key, int ply, int tag, int32_t value, int extension, PackedMove move,
                     int category) {
  ++StoreCalls;
  if (HashEntry* e = HashFind(key, ply, tag)) {
    if (value != 0) e->value = value;
    if (extension != 0) e->extension = static_cast<uint8_t>(extension);
    // A seed stored onto a position that holds a result keeps the result.
    if (category != kHashSeedOnly) {
      e->move = move;
      e->category = static_cast<uint8_t>(category);
    }
    return e;
  }
  // Checked after the lookup, so a full pool still accepts updates to known entries.
  if (Used == kHashPoolSize) return nullptr;
  HashEntry* e = &Pool[Used++];
  HashEntry*& head = BucketOf(key);
  *e = {key.lo,
        key.hi,
        head,
        move,
        value,
        static_cast<int8_t>(ply),
        static_cast<int8_t>(tag),
        static_cast<uint8_t>(extension),
        static_cast<uint8_t>(category)};
  head = e;
  return e;
}

int HashEntriesUsed() { return Used; }
int HashStoreCalls() { return StoreCalls; }
