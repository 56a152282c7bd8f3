/*
 * Stores proof and disproof numbers by position, and lets a lookup also learn from entries with
 * the same board but another hand. All hands of one board share a chain, which KTsumeLookup walks,
 * comparing hands where the keys differ. New entries come from the unused part of the pool first,
 * and after that from replacement. Until KTsumeAlloc succeeds the size is 0, so lookups report
 * nothing known and stores return 0.
 */
#include "engine/mate/ktsume_table.h"

#include <algorithm>
#include <new>

#include "engine/position/position_key.h"

KTsumeTable KTsumeGlobalTable;

namespace {

constexpr uint32_t kNoEntry = 0xFFFFFFFFu;
// A replacement looks at no more entries than this.
constexpr int kReplaceScan = 100;

void* DefaultAllocate(size_t bytes) { return ::operator new(bytes, std::nothrow); }

KTsumeAllocator Allocate = DefaultAllocate;

template <class T>
std::unique_ptr<T[], KTsumeFree> AllocateArray(uint64_t count) {
  // Without this test the byte count could wrap round and yield an array far too small.
  if (count > SIZE_MAX / sizeof(T)) return nullptr;
  return std::unique_ptr<T[], KTsumeFree>(static_cast<T*>(Allocate(static_cast<size_t>(count) * sizeof(T))));
}

bool SameBoard(const KTsumeHashKey& a, const KTsumeHashKey& b) { return a.w0 == b.w0 && a.w1 == b.w1; }

// Leaves out w2, where the hands are compared, so that entries differing only in hand land in the
// same chain.
uint64_t BucketOf(const KTsumeTable& t, const KTsumeHashKey& key) { return key.w1 % t.size; }

int MaxNumber(const KTsumeEntry& e) { return std::max(e.pn, e.dn); }

// Frees the entry with the smallest larger number among the first chains
// from `bucket` on; the scan stops early once a cheap enough entry is seen.
uint32_t ReplaceEntry(KTsumeTable& t, uint64_t bucket) {
  uint32_t best = kNoEntry;
  // The address of the index that leads to the best entry, so that unlinking is one write whether
  // it is a chain's head or further on.
  uint32_t* bestLink = nullptr;
  int seen = 0;
  for (uint64_t b = bucket, visited = 0; visited < t.size && seen < kReplaceScan; ++visited, b = (b + 1) % t.size) {
    for (uint32_t* link = &t.heads[b]; *link != kNoEntry && seen < kReplaceScan; link = &t.entries[*link].next) {
      if (best == kNoEntry || MaxNumber(t.entries[*link]) < MaxNumber(t.entries[best])) {
        best = *link;
        bestLink = link;
      }
      // The bound loosens as the scan goes on: 3 for the first 20 entries, 4 from seen = 20, 7
      // from seen = 80. A proof stored with an infinite dn counts 32767 and is therefore among the
      // last to go.
      if (MaxNumber(t.entries[best]) <= 3 + seen / 20) seen = kReplaceScan;
      ++seen;
    }
  }
  if (best != kNoEntry) *bestLink = t.entries[best].next;
  return best;
}

uint32_t NewEntry(KTsumeTable& t, uint64_t bucket) {
  // `used` only grows until KTsumeClear resets it, so once the pool is full each new entry
  // displaces an old one.
  if (t.used < t.size) return static_cast<uint32_t>(t.used++);
  return ReplaceEntry(t, bucket);
}

void WriteDecided(KTsumeEntry& e, int pn, int dn, uint16_t move, bool pawnDrop) {
  e.pn = static_cast<uint16_t>(pn);
  e.dn = static_cast<uint16_t>(dn);
  e.move = static_cast<uint16_t>((move & kKTsumeMoveMask) | (pawnDrop ? kKTsumePawnDropFlag : 0));
}

void UpdateEntry(KTsumeEntry& e, int pn, int dn, uint16_t move, bool pawnDrop) {
  // A proven entry is final; later results cannot weaken it or change its move.
  if (e.pn == 0) return;
  if (pn != 0 && dn != 0) {
    // While both new numbers are nonzero pn only rises: an entry of (5, 8) updated with (7, 3)
    // becomes (7, 8). The stored move stays as it was.
    e.pn = static_cast<uint16_t>(std::max<int>(e.pn, pn));
    if (pawnDrop) e.move |= kKTsumePawnDropFlag;
    if (pn >= kKTsumeInfinite) {
      e.dn = 0;
    } else if (e.dn < dn) {
      e.dn = static_cast<uint16_t>(dn);
    }
    return;
  }
  WriteDecided(e, pn, dn, move, pawnDrop);
}

}  // namespace

void SetKTsumeAllocator(KTsumeAllocator allocator) { Allocate = allocator ? allocator : DefaultAllocate; }

uint64_t KTsumeEntryCount(uint64_t kilobytes) {
  constexpr uint64_t kMaxEntries = kNoEntry - 1;  // indexes stay below the empty mark
  if (kilobytes > UINT64_MAX / 1024) return 0;
  // For example 28 kilobytes are 28672 bytes and give 1024 entries.
  return std::min(kilobytes * 1024 / kKTsumeBytesPerEntry, kMaxEntries);
}

int KTsumeAlloc(uint64_t kilobytes) {
  // The old table goes first, so that the two are not held at the same time.
  FreeKTsumeTable();
  const uint64_t n = KTsumeEntryCount(kilobytes);
  if (n == 0) return 0;
  // Built in a local, so that if the second allocation fails the first is released and the global
  // table stays empty.
  KTsumeTable t;
  t.entries = AllocateArray<KTsumeEntry>(n);
  t.heads = AllocateArray<uint32_t>(n);
  if (!t.entries || !t.heads) return 0;
  t.size = n;
  KTsumeGlobalTable = std::move(t);
  InitKeyTable();
  KTsumeClear();
  return 1;
}

// Only the heads: an entry is reached through a chain and written in full
// when it is taken, so the pool needs no clearing (and a large table's pages
// are not touched before they are used).
void KTsumeClear() {
  KTsumeTable& t = KTsumeGlobalTable;
  if (t.size == 0) return;
  std::fill_n(t.heads.get(), t.size, kNoEntry);
  t.used = 0;
}

void FreeKTsumeTable() { KTsumeGlobalTable = KTsumeTable{}; }

void KTsumeSaveTable(KTsumeTable& saved) { saved = std::move(KTsumeGlobalTable); }

void KTsumeRestoreTable(KTsumeTable& saved) { KTsumeGlobalTable = std::move(saved); }

KTsumeProbe KTsumeLookup(const KTsumeHashKey& key) {
  KTsumeProbe r;
  const KTsumeTable& t = KTsumeGlobalTable;
  if (t.size == 0) return r;
  for (uint32_t i = t.heads[BucketOf(t, key)]; i != kNoEntry; i = t.entries[i].next) {
    const KTsumeEntry& e = t.entries[i];
    if (!SameBoard(e.key, key)) continue;
    const bool flagged = (e.move & kKTsumePawnDropFlag) != 0;
    if (e.key == key) {
      r.match = 3;
      if (r.pn != 0) r.pn = e.pn;
      if (r.dn != 0) r.dn = e.dn;
      r.pawnDrop |= flagged;
      r.move = e.move & kKTsumeMoveMask;
      if (r.pn == 0) {
        r.provenWithoutMove = r.move == 0;
        r.dn = kKTsumeInfinite;
        return r;
      }
      if (r.dn == 0) {
        r.pn = kKTsumeInfinite;
        return r;
      }
      // An undecided exact match does not end the walk: another hand on this board may still
      // decide the position.
      continue;
    }
    if (((e.key.w2 ^ key.w2) & (kKTsumeUnrelatedMask | kKTsumeSideToMoveBit)) != 0) continue;
    const HandOrder order = CompareKTsumeHands(key, e.key);
    // The position has at least the entry's hand, so a proof of the entry proves it as well, and
    // the entry's dn is a lower bound for its own.
    if (order == HandOrder::kCovers) {
      if (r.match == 0) r.match = 4;
      if (e.pn == 0) {
        r.pn = 0;
        r.dn = kKTsumeInfinite;
        r.move = e.move & kKTsumeMoveMask;
        r.provenWithoutMove = r.move == 0;
        return r;
      }
      r.dn = std::max<int>(r.dn, e.dn);
    } else if (order == HandOrder::kCovered) {
      // The reverse case: the entry has the richer hand, so if even that is disproven this
      // position is too, and its pn is at least the entry's.
      if (r.match == 0) r.match = 4;
      if (e.dn == 0) {
        r.pn = kKTsumeInfinite;
        r.dn = 0;
        return r;
      }
      r.pn = std::max<int>(r.pn, e.pn);
      r.pawnDrop |= flagged;
    }
  }
  return r;
}

int KTsumeStore(const KTsumeHashKey& key, int pn, int dn, uint16_t move, bool pawnDrop) {
  KTsumeTable& t = KTsumeGlobalTable;
  if (t.size == 0) return 0;
  const uint64_t bucket = BucketOf(t, key);
  for (uint32_t i = t.heads[bucket]; i != kNoEntry; i = t.entries[i].next) {
    if (t.entries[i].key == key) {
      UpdateEntry(t.entries[i], pn, dn, move, pawnDrop);
      return 1;
    }
  }
  const uint32_t i = NewEntry(t, bucket);
  if (i == kNoEntry) return 0;
  KTsumeEntry& e = t.entries[i];
  e.key = key;
  // An infinite pn is stored with dn 0, the same disproven form that UpdateEntry gives.
  WriteDecided(e, pn, pn >= kKTsumeInfinite && dn != 0 ? 0 : dn, move, pawnDrop);
  // The head is read only now because NewEntry may have just unlinked the first entry of this very
  // chain.
  e.next = t.heads[bucket];
  t.heads[bucket] = i;
  return 1;
}
