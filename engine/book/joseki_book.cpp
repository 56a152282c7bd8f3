/*
 * Turns the bytes of a book file into flat arrays and finds a position's moves in them. The parser
 * picks a layout from the magic, checks the counts against the file's size, allocates, then fills
 * the buckets and after them the entries with their moves. Buckets index into the entries, and
 * entries index into the parallel move and mask arrays. A lookup hashes the key to one bucket and
 * scans only that bucket's entries.
 */
#include "engine/book/joseki_book.h"

#include <cstring>
#include <new>

namespace {

// Seven characters and the terminating zero, which the comparison in LayoutOf includes.
constexpr size_t kMagicSize = 8;
constexpr size_t kEntryHeadSize = 9;  // low, high, n
constexpr size_t kMovePairSize = 6;   // move, mask

struct Layout {
  size_t countSize;  // nh, ne, nm and a bucket's first entry
  // The first-entry index plus a two-byte entry count: 2 + 2 or 4 + 2.
  size_t bucketSize;
};

// The layout of the version the magic names, or nothing for any other magic.
const Layout* LayoutOf(const uint8_t magic[kMagicSize]) {
  static constexpr Layout kVersion2{2, 4};
  static constexpr Layout kVersion3{4, 6};
  if (std::memcmp(magic, "JoSeKi2", kMagicSize) == 0) return &kVersion2;
  if (std::memcmp(magic, "JoSeKi3", kMagicSize) == 0) return &kVersion3;
  return nullptr;
}

uint32_t ReadCount(JosekiFile& file, const Layout& layout) {
  return layout.countSize == 2 ? JosekiFileU16(file) : JosekiFileU32(file);
}

struct Header {
  uint32_t nh;
  uint32_t ne;
  uint32_t nm;
};

// True when the counts can describe the rest of the file: at least one
// bucket, the bucket table, and the smallest entries that hold nm moves.
bool FitsInFile(const Header& h, const Layout& layout, size_t remaining) {
  // JosekiLookupKey divides by nh.
  if (h.nh == 0) return false;
  // The sums are done in 64 bits because a 32-bit count times a record size can overflow 32. In
  // version 3, nh 2, ne 3 and nm 4 need 12 + 27 + 24 = 63 bytes; extra bytes at the end are
  // accepted.
  const uint64_t table = uint64_t{h.nh} * layout.bucketSize;
  const uint64_t entries = uint64_t{h.ne} * kEntryHeadSize + uint64_t{h.nm} * kMovePairSize;
  return table + entries <= remaining;
}

bool ReadBuckets(JosekiFile& file, const Layout& layout, JosekiBook& book) {
  for (JosekiBucket& bucket : book.buckets) {
    const uint32_t first = ReadCount(file, layout);
    const uint16_t count = JosekiFileU16(file);
    // Testing first on its own keeps the unsigned subtraction from wrapping. An empty bucket may
    // start right at the end of the entries.
    if (first > book.entries.size() || count > book.entries.size() - first) return false;
    bucket = {static_cast<int>(first), count};
  }
  return true;
}

bool ReadEntries(JosekiFile& file, JosekiBook& book) {
  size_t next = 0;
  for (JosekiEntry& entry : book.entries) {
    // The readers return all ones at the end of the data instead of failing, so the size is
    // checked before reading.
    if (file.Remaining() < kEntryHeadSize) return false;
    entry.key.low = JosekiFileU32(file);
    entry.key.high = JosekiFileU32(file);
    const uint8_t n = JosekiFileU8(file);
    // next never passes moves.size(), so the subtraction cannot wrap.
    if (n > book.moves.size() - next || file.Remaining() < n * kMovePairSize) return false;
    entry.firstMove = static_cast<int>(next);
    entry.moveCount = n;
    for (int i = 0; i < n; ++i, ++next) {
      book.moves[next] = JosekiFileU16(file);
      book.masks[next] = JosekiFileU32(file);
    }
  }
  return next == book.moves.size();
}

}  // namespace

int JosekiParse(JosekiFile& file, std::unique_ptr<JosekiBook>& book) {
  book.reset();
  uint8_t magic[kMagicSize];
  if (JosekiFileRead(file, magic, 1, kMagicSize) != kMagicSize) return kJosekiBadFormat;
  const Layout* layout = LayoutOf(magic);
  if (!layout || file.Remaining() < 3 * layout->countSize) return kJosekiBadFormat;
  Header h;
  h.nh = ReadCount(file, *layout);
  h.ne = ReadCount(file, *layout);
  h.nm = ReadCount(file, *layout);
  if (!FitsInFile(h, *layout, file.Remaining())) return kJosekiBadFormat;

  // Filled aside and handed over only when complete, so a failure part way leaves the caller's
  // book empty.
  std::unique_ptr<JosekiBook> loaded;
  try {
    loaded = std::make_unique<JosekiBook>();
    loaded->nh = static_cast<int>(h.nh);
    loaded->buckets.resize(h.nh);
    loaded->entries.resize(h.ne);
    loaded->moves.resize(h.nm);
    loaded->masks.resize(h.nm);
  } catch (const std::bad_alloc&) {
    return kJosekiNoMemory;
  }
  if (!ReadBuckets(file, *layout, *loaded) || !ReadEntries(file, *loaded)) return kJosekiBadFormat;
  book = std::move(loaded);
  return kJosekiLoaded;
}

int JosekiInit(std::string_view systemPath, std::unique_ptr<JosekiBook>& book) {
  book.reset();
  std::unique_ptr<JosekiFile> file;
  try {
    file = JosekiFileOpen(systemPath);
  } catch (const std::bad_alloc&) {
    return kJosekiNoMemory;
  }
  if (!file) return kJosekiCannotOpen;
  return JosekiParse(*file, book);
}

void JosekiFree(std::unique_ptr<JosekiBook>& book) { book.reset(); }

JosekiLine JosekiLookupKey(const JosekiBook& book, const JosekiKey& key) {
  if (book.nh <= 0) return {};
  // For high 5, low 3 and nh 4 this is 6 % 4, bucket 2.
  const JosekiBucket& bucket = book.buckets[(key.high ^ key.low) % static_cast<uint32_t>(book.nh)];
  for (int i = bucket.firstEntry; i < bucket.firstEntry + bucket.entryCount; ++i) {
    const JosekiEntry& entry = book.entries[i];
    // Relies on descending order: larger entries are skipped and the first smaller one ends the
    // scan. With 9, 7, 4 in the bucket, a search for 5 passes 9 and 7 and stops at 4.
    if (JosekiKeyLess(key, entry.key)) continue;
    if (JosekiKeyLess(entry.key, key)) break;
    // The spans point into the book's own vectors and are valid only while the book is alive and
    // unchanged.
    return {std::span(book.moves).subspan(entry.firstMove, entry.moveCount),
            std::span(book.masks).subspan(entry.firstMove, entry.moveCount)};
  }
  return {};
}

JosekiLine JosekiLookup(const JosekiBook& book, const EnginePosition& pos) {
  return JosekiLookupKey(book, JosekiPositionKey(pos));
}
