#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "updater/file_system.h"

// An opening book (.jdb, version "JoSeKi3") as an editable hash table:
//   magic "JoSeKi3\0", then u32 nh (buckets), ne (entries), nm (moves);
//   nh bucket records: u32 first entry (running count), u16 entry count;
//   the entries bucket by bucket: u32 key low, u32 key high, u8 n, then n
//   pairs of a u16 book move and a u32 line mask.
// A key's bucket is (low ^ high) % nh; within a bucket the entries are in
// descending order of (high, low), unsigned. All numbers little-endian.

// In a namespace of its own: the engine has a book entry of the same name,
// and tests link both.
namespace updater {

struct JosekiEntry {
  uint32_t low = 0;
  uint32_t high = 0;
  std::vector<uint16_t> moves;
  std::vector<uint32_t> masks;  // parallel to moves
};

class JosekiTable {
 public:
  // The fewest buckets a table has: a book with fewer is refused.
  static constexpr int kMinBuckets = 101;

  // -1 for nh below kMinBuckets or no memory (then no table is left).
  int Create(int nh);
  // Empties every chain; -1 without a table.
  int Clear();
  // Drops the table; -1 without one.
  int Free();
  // Replaces the moves of a present key in its place, or links the key in
  // before the first lower key of its chain; -1 without a table or memory.
  int Insert(uint32_t low, uint32_t high, int n, const uint16_t* moves, const uint32_t* masks);
  // -1 when the key is not present or there is no table.
  int Remove(uint32_t low, uint32_t high);
  // Any table held before is dropped. -1 for a file that cannot be read or is
  // not a well-formed version-3 book: it ends early, holds bytes beyond its
  // counts, or has a key outside its bucket or out of order.
  int Load(FileSystem& files, const std::string& path);
  // Entries without moves are left out. -1 without a table, for an entry of
  // more than 255 moves or a bucket of more than 65,535 entries (nothing is
  // written then), or when any write or the close fails.
  int Save(FileSystem& files, const std::string& path) const;

  int BucketCount() const { return static_cast<int>(chains_.size()); }
  const std::vector<JosekiEntry>& Chain(int bucket) const { return chains_[static_cast<size_t>(bucket)]; }

 private:
  std::vector<JosekiEntry>& ChainOf(uint32_t low, uint32_t high);
  bool ReadEntries(InFile& in, uint32_t ne, uint32_t nm);

  std::vector<std::vector<JosekiEntry>> chains_;  // empty: no table
};

}  // namespace updater
