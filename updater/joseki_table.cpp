/*
 * Holds an opening book as sorted chains of entries, one chain per bucket, and reads and writes
 * its file form. Load checks the header and bucket table, then ReadEntries fills the chains while
 * checking that each key is where a lookup would expect it. Insert and Remove edit one chain and
 * keep its order, which Save relies on, since it writes the chains as they stand. An empty chains_
 * means that there is no table, and the editing methods and Save refuse to work then.
 */
#include "updater/joseki_table.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "updater/file_words.h"

namespace updater {
namespace {

// Seven letters and the closing NUL fill the eight bytes; the NUL is part of what is compared and
// written.
constexpr char kMagic[8] = "JoSeKi3";
constexpr size_t kBucketRecordBytes = 6;
constexpr size_t kMaxMoves = 255;
constexpr size_t kMaxBucketEntries = 65535;

// Book order: high word first, both unsigned.
bool KeyLess(uint32_t low, uint32_t high, const JosekiEntry& e) { return high != e.high ? high < e.high : low < e.low; }

}  // namespace

int JosekiTable::Create(int nh) {
  // Checked before Free, so a refused count leaves a present table as it was.
  if (nh < kMinBuckets) return -1;
  Free();
  try {
    chains_.resize(static_cast<size_t>(nh));
  } catch (const std::bad_alloc&) {
    chains_.clear();
    return -1;
  }
  return 0;
}

int JosekiTable::Clear() {
  if (chains_.empty()) return -1;
  // Swapping with an empty vector also gives back the chain's memory, and the number of buckets
  // stays.
  for (auto& chain : chains_) std::vector<JosekiEntry>().swap(chain);
  return 0;
}

int JosekiTable::Free() {
  if (chains_.empty()) return -1;
  std::vector<std::vector<JosekiEntry>>().swap(chains_);
  return 0;
}

std::vector<JosekiEntry>& JosekiTable::ChainOf(uint32_t low, uint32_t high) {
  // For low 256, high 1 and 101 buckets: 257 % 101 is bucket 55. There must be a table, or this
  // would divide by zero.
  return chains_[(low ^ high) % chains_.size()];
}

int JosekiTable::Insert(uint32_t low, uint32_t high, int n, const uint16_t* moves, const uint32_t* masks) {
  if (chains_.empty() || n < 0) return -1;
  auto& chain = ChainOf(low, high);
  // The chain runs from high keys to low, so the walk stops at the key itself or at the first
  // lower one. With high words 9, 5, 2, a key of 5 stops at its own entry and is replaced, while 4
  // stops at 2 and goes in before it.
  auto it = chain.begin();
  while (it != chain.end() && KeyLess(low, high, *it)) ++it;
  try {
    // Copied in full before the chain is touched, so running out of memory here leaves the chain
    // as it was.
    JosekiEntry entry{low, high, {moves, moves + n}, {masks, masks + n}};
    if (it != chain.end() && it->low == low && it->high == high) {
      *it = std::move(entry);
    } else {
      chain.insert(it, std::move(entry));
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

int JosekiTable::Remove(uint32_t low, uint32_t high) {
  if (chains_.empty()) return -1;
  auto& chain = ChainOf(low, high);
  for (auto it = chain.begin(); it != chain.end(); ++it) {
    if (it->low == low && it->high == high) {
      chain.erase(it);
      return 0;
    }
  }
  return -1;
}

int JosekiTable::Load(FileSystem& files, const std::string& path) {
  const auto in = files.OpenRead(path);
  if (!in) return -1;
  Free();
  char magic[8];
  uint32_t nh, ne, nm;
  if (in->Read(magic, sizeof magic) != sizeof magic || std::memcmp(magic, kMagic, sizeof magic) != 0) return -1;
  if (!FileReadU32(*in, nh) || !FileReadU32(*in, ne) || !FileReadU32(*in, nm)) return -1;
  // The bucket table must fit in the file before a head is allocated for it.
  if (nh > in->Remaining() / kBucketRecordBytes || Create(static_cast<int>(nh)) != 0) return -1;
  std::fprintf(stderr, "Load %s: nh:%d nk:%d ns:%d\n", path.c_str(), static_cast<int>(nh), static_cast<int>(ne),
               static_cast<int>(nm));
  // Bytes left over mean that the counts do not describe the file. The table is dropped so that a
  // half-read book cannot be edited or saved.
  if (!ReadEntries(*in, ne, nm) || in->Remaining() != 0) {
    Free();
    return -1;
  }
  return 0;
}

bool JosekiTable::ReadEntries(InFile& in, uint32_t ne, uint32_t nm) {
  std::vector<uint16_t> counts(chains_.size());
  uint64_t first = 0;
  for (uint16_t& count : counts) {
    uint32_t recorded;
    // Each record must repeat the running count: buckets of 2, 0 and 3 entries record 0, 2 and 2,
    // and the total of 5 must equal ne.
    if (!FileReadU32(in, recorded) || !FileReadU16(in, count) || recorded != first) return false;
    first += count;
  }
  if (first != ne) return false;
  uint64_t moveTotal = 0;
  try {
    for (size_t b = 0; b < chains_.size(); ++b) {
      JosekiEntry previous;  // the key read before, in this bucket
      for (uint16_t i = 0; i < counts[b]; ++i) {
        JosekiEntry entry;
        uint8_t n;
        if (!FileReadU32(in, entry.low) || !FileReadU32(in, entry.high) || !FileReadU8(in, n)) return false;
        // Insert and Remove search only the key's own bucket, so a key filed elsewhere could not
        // be found.
        if ((entry.low ^ entry.high) % chains_.size() != b) return false;
        // Strictly descending, so a key that appears twice is refused too.
        if (i > 0 && !KeyLess(entry.low, entry.high, previous)) return false;
        // Kept apart from the chain because a dropped entry still counts for the order, and a kept
        // one is moved away below.
        previous.low = entry.low;
        previous.high = entry.high;
        entry.moves.resize(n);
        entry.masks.resize(n);
        for (int m = 0; m < n; ++m) {
          if (!FileReadU16(in, entry.moves[m]) || !FileReadU32(in, entry.masks[m])) return false;
        }
        moveTotal += n;
        if (n == 0) continue;  // an entry without moves is dropped
        chains_[b].push_back(std::move(entry));
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return moveTotal == nm;
}

int JosekiTable::Save(FileSystem& files, const std::string& path) const {
  if (chains_.empty()) return -1;
  // This first pass counts and checks everything before OpenWrite truncates the file, so a table
  // that breaks a limit leaves the file alone.
  std::vector<uint16_t> counts(chains_.size());
  uint32_t ne = 0, nm = 0;
  for (size_t b = 0; b < chains_.size(); ++b) {
    size_t count = 0;
    for (const JosekiEntry& e : chains_[b]) {
      if (e.moves.size() > kMaxMoves || e.masks.size() != e.moves.size()) return -1;
      // Must skip the same entries as the writing loop below, or the counts would not match the
      // entries.
      if (e.moves.empty()) continue;
      ++count;
      nm += static_cast<uint32_t>(e.moves.size());
    }
    if (count > kMaxBucketEntries) return -1;
    counts[b] = static_cast<uint16_t>(count);
    ne += static_cast<uint32_t>(count);
  }
  const auto out = files.OpenWrite(path);
  if (!out) return -1;
  bool ok = out->Write(kMagic, sizeof kMagic) && FileWriteU32(*out, static_cast<uint32_t>(chains_.size())) &&
            FileWriteU32(*out, ne) && FileWriteU32(*out, nm);
  uint32_t first = 0;
  for (size_t b = 0; ok && b < chains_.size(); ++b) {
    ok = FileWriteU32(*out, first) && FileWriteU16(*out, counts[b]);
    first += counts[b];
  }
  for (const auto& chain : chains_) {
    for (const JosekiEntry& e : chain) {
      // Once a write has failed, ok stays false and the remaining entries are passed over.
      if (!ok || e.moves.empty()) continue;
      ok = FileWriteU32(*out, e.low) && FileWriteU32(*out, e.high) &&
           FileWriteU8(*out, static_cast<uint8_t>(e.moves.size()));
      for (size_t m = 0; ok && m < e.moves.size(); ++m) {
        ok = FileWriteU16(*out, e.moves[m]) && FileWriteU32(*out, e.masks[m]);
      }
    }
  }
  // Close reports data that could not be flushed, so success is known only after it.
  return ok && out->Close() ? 0 : -1;
}

}  // namespace updater
