#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/book/joseki_file.h"
#include "engine/book/joseki_key.h"
#include "engine/position/engine_position.h"

// The opening book as loaded from a .jdb file (versions "JoSeKi2" and
// "JoSeKi3"). All numbers little-endian:
//   magic 8 bytes, then nh (buckets), ne (entries), nm (moves): u16 each in
//   version 2, u32 in version 3;
//   nh bucket records: first entry (u16 / u32) and entry count (u16);
//   ne entries: key low u32, key high u32, n u8, then n pairs of a book move
//   u16 (engine/book/joseki_move.h) and a line mask u32.
// A key's bucket is (high ^ low) % nh; a bucket's entries are in descending
// key order (JosekiKeyLess).

struct JosekiEntry {
  JosekiKey key;
  int firstMove;
  int moveCount;
};

struct JosekiBucket {
  int firstEntry;
  int entryCount;
};

struct JosekiBook {
  int nh = 0;
  std::vector<JosekiEntry> entries;
  std::vector<uint16_t> moves;
  std::vector<uint32_t> masks;  // parallel to moves
  std::vector<JosekiBucket> buckets;
};

enum JosekiInitResult { kJosekiLoaded = 0, kJosekiCannotOpen = 1, kJosekiBadFormat = 2, kJosekiNoMemory = 3 };

// Loads the book into `book`, which loses what it held first. Every count is
// checked against the bytes the file has before anything is allocated: no
// buckets, a table or entries that do not fit, a bucket reaching past the
// entries, moves that do not add up to nm, or a file ending early make it
// kJosekiBadFormat. On any failure `book` stays empty.
int JosekiInit(std::string_view systemPath, std::unique_ptr<JosekiBook>& book);
int JosekiParse(JosekiFile& file, std::unique_ptr<JosekiBook>& book);
// Frees the book; again, or on an empty one, does nothing.
void JosekiFree(std::unique_ptr<JosekiBook>& book);

// The moves and line masks of a position's entry; both empty when the book
// has no entry for it.
struct JosekiLine {
  std::span<const uint16_t> moves;
  std::span<const uint32_t> masks;
};
JosekiLine JosekiLookupKey(const JosekiBook& book, const JosekiKey& key);
JosekiLine JosekiLookup(const JosekiBook& book, const EnginePosition& pos);
