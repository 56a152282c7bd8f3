#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/mate/ktsume_key.h"

// The mate solver's transposition table: a fixed pool of entries chained
// into as many buckets, sized once from kilobytes. Entries link by index, so
// the layout does not depend on the pointer size.

constexpr int kKTsumeInfinite = 32767;
constexpr int kKTsumeSumCap = 32764;  // a capped sum that is not infinite
constexpr int kKTsumeMaxThreshold = 32763;
constexpr uint16_t kKTsumePawnDropFlag = 0x8000;
constexpr uint16_t kKTsumeMoveMask = 0x3FFF;
// What the table is sized by: the bytes one entry and its head once took.
constexpr uint64_t kKTsumeBytesPerEntry = 28;

struct KTsumeEntry {
  KTsumeHashKey key;
  uint32_t next;
  uint16_t move;  // best-move code and the pawn-drop flag
  uint16_t pn;
  uint16_t dn;
};

// Table memory comes from the allocator below and goes back to operator delete.
struct KTsumeFree {
  void operator()(void* p) const { ::operator delete(p); }
};

struct KTsumeTable {
  std::unique_ptr<KTsumeEntry[], KTsumeFree> entries;
  std::unique_ptr<uint32_t[], KTsumeFree> heads;
  uint64_t size = 0;  // entries and heads
  uint64_t used = 0;
};

// The process-wide table of the game, and the allocator it is taken from
// (replaceable so that a failed allocation can be shown). An allocator
// returns memory of operator new, or nullptr when it fails.
extern KTsumeTable KTsumeGlobalTable;
using KTsumeAllocator = void* (*)(size_t bytes);
void SetKTsumeAllocator(KTsumeAllocator allocator);  // nullptr: operator new (nothrow)

// Entries for a table of `kilobytes`; 0 for a table too small to hold one.
uint64_t KTsumeEntryCount(uint64_t kilobytes);

// Allocates the global table, refills the key table and clears the table:
// 1 on success, 0 when the size holds no entry or an allocation fails (the
// global table is then empty).
int KTsumeAlloc(uint64_t kilobytes);
void KTsumeClear();
void FreeKTsumeTable();
// Moves the global table aside and back around a mate query's own table.
void KTsumeSaveTable(KTsumeTable& saved);
void KTsumeRestoreTable(KTsumeTable& saved);

// What the table knows of a position; pn and dn are 1 when nothing matched.
struct KTsumeProbe {
  int pn = 1;
  int dn = 1;
  bool provenWithoutMove = false;  // proven, and the entry holds no move: mated
  bool pawnDrop = false;
  uint16_t move = 0;  // the proven or exact entry's move code
  int match = 0;      // 0 nothing, 3 the same key, 4 by hand comparison only
};

KTsumeProbe KTsumeLookup(const KTsumeHashKey& key);
// Records what a search learned; 0 only when no entry could be had.
int KTsumeStore(const KTsumeHashKey& key, int pn, int dn, uint16_t move, bool pawnDrop);

// Caps a running sum of child numbers after a term.
constexpr int KTsumeCapSum(int sum) { return sum > kKTsumeMaxThreshold ? kKTsumeSumCap : sum; }
// The final form of a sum: infinite stays infinite when the node's other
// number is 0 (the node is decided).
constexpr int KTsumeFinishSum(int rawSum, int otherNumber) {
  if (rawSum >= kKTsumeInfinite && otherNumber == 0) return kKTsumeInfinite;
  return KTsumeCapSum(rawSum);
}
