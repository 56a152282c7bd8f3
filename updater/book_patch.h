#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "updater/change_journal.h"
#include "updater/edition_row.h"
#include "updater/file_system.h"
#include "updater/joseki_table.h"
#include "updater/upd_string.h"

// A book-patch file is a sequence of sections, read while a whole header is
// left:
//   32 bytes   the book's file name in the edition's book folder,
//              NUL-terminated within the field
//   deletions  pairs of u32 key low, u32 key high, ended by the pair (0, 0)
//   insertions u32 key low, u32 key high, u8 n, then n pairs of a u16 book
//              move and a u32 line mask; ended by the pair (0, 0)
// All numbers little-endian; keys, moves and masks are the .jdb book's.

constexpr size_t kBookNameBytes = 32;

struct BookPatchSection {
  std::string book;                                      // CP932
  std::vector<std::pair<uint32_t, uint32_t>> deletions;  // (low, high)
  std::vector<updater::JosekiEntry> insertions;
};

// The sections in the layout above.
std::string BookPatchImage(const std::vector<BookPatchSection>& sections);

// The state of an edition's books: all at version 1.00 (the patch applies),
// all at 1.01 (already updated), or anything else.
enum BookState : int { kBooksInconsistent = 0, kBooksAt100 = 100, kBooksAt101 = 101 };

// 0 when the file opens for reading, else 7.
int CheckFileExists(FileSystem& files, const std::string& path);

// The 32-bit sum of every byte of the file as an unsigned value.
bool ByteSum(FileSystem& files, const std::string& path, uint32_t& sum);

// The state of the row's listed books under the install folder: the state
// of the first, or inconsistent as soon as a later one differs (a book that
// cannot be read is passed over). 0, or 6 when the state is inconsistent.
int CheckBookVersion(FileSystem& files, const std::string& folder, const EditionRow& row, int& state);

// Applies every section to its book in the row's book folder, each name
// appended to the list. 0; 3 no memory; 7 the patch cannot be opened; 12 a
// bad name, a book that cannot be loaded, a key to delete that is not in the
// book, an insertion that fails or a patch that ends inside a section; 16 a
// book that cannot be backed up or saved. Changes are in the journal.
int ApplyBookPatch(FileSystem& files, const std::string& patch, const std::string& folder, UpdString& list,
                   const EditionRow& row, ChangeJournal& journal);
