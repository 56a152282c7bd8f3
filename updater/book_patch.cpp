/*
 * Brings an edition's opening books up to date from a patch file, builds the bytes of such a
 * patch, and tells by byte sums which version the installed books are at. ApplyBookPatch reads one
 * name field at a time and hands the same open stream to ApplySection, whose two list readers go
 * on where it stopped. The stream position is all that links these steps, so each list must be
 * read through its end pair. Edits are made in memory, and a book's file changes only once its
 * whole section has been applied.
 */
#include "updater/book_patch.h"

#include <vector>

#include "updater/file_words.h"
#include "updater/joseki_table.h"
#include "updater/update_codes.h"
#include "updater/update_names.h"

namespace {

constexpr size_t kSumBlock = 8192;

// One (low, high) key of a list; false at the end of the file. The pair
// (0, 0) ends the list.
bool ReadKey(InFile& in, uint32_t& low, uint32_t& high) { return FileReadU32(in, low) && FileReadU32(in, high); }

// Works on the loaded table only. A key that the table does not hold ends the patch, since the
// patch was then made for a book with other contents.
int ApplyDeletions(InFile& in, updater::JosekiTable& table) {
  for (uint32_t low, high;;) {
    if (!ReadKey(in, low, high)) return kUpdateDamagedOrDone;
    if (low == 0 && high == 0) return kUpdateDone;
    if (table.Remove(low, high) != 0) return kUpdateDamagedOrDone;
  }
}

// Reads each entry whole before it reaches the table, so a patch that ends inside an entry inserts
// nothing of it.
int ApplyInsertions(InFile& in, updater::JosekiTable& table) {
  std::vector<uint16_t> moves;
  std::vector<uint32_t> masks;
  for (uint32_t low, high;;) {
    if (!ReadKey(in, low, high)) return kUpdateDamagedOrDone;
    if (low == 0 && high == 0) return kUpdateDone;
    uint8_t n;
    if (!FileReadU8(in, n)) return kUpdateDamagedOrDone;
    // The count is one byte, so the buffers hold at most 255 pairs; they are reused from entry to
    // entry.
    moves.resize(n);
    masks.resize(n);
    for (int i = 0; i < n; ++i) {
      if (!FileReadU16(in, moves[i]) || !FileReadU32(in, masks[i])) return kUpdateDamagedOrDone;
    }
    if (table.Insert(low, high, n, moves.data(), masks.data()) != 0) return kUpdateDamagedOrDone;
  }
}

int ApplySection(FileSystem& files, InFile& in, const char (&field)[kBookNameBytes], const std::string& folder,
                 UpdString& list, const EditionRow& row, ChangeJournal& journal) {
  const auto name = InstallRelativeName(field);
  if (!name) return kUpdateDamagedOrDone;
  UpdString book;
  // The name joins the list before the book is loaded, so the list also names a book that then
  // fails.
  if (list.Append("\r\n\t") != 0 || list.Append(field) != 0 || book.Append(folder) != 0 ||
      book.AppendPath(row.bookFolder) != 0 || book.AppendPath(*name) != 0) {
    return kUpdateNoMemory;
  }
  updater::JosekiTable table;
  if (table.Load(files, book.Text()) != 0) return kUpdateDamagedOrDone;
  int code = ApplyDeletions(in, table);
  if (code == kUpdateDone) code = ApplyInsertions(in, table);
  if (code != kUpdateDone) return code;
  // The journal moves the old book to its backup name first, so Save writes a new file and a
  // rollback still has the original. Load has already read the whole book, so nothing here needs
  // the old file. A second section for the same book loads the first one's result and keeps the
  // first backup.
  if (journal.Replace(book.Text()) != kUpdateDone) return kUpdateAccessDenied;
  return table.Save(files, book.Text()) == 0 ? kUpdateDone : kUpdateAccessDenied;
}

}  // namespace

std::string BookPatchImage(const std::vector<BookPatchSection>& sections) {
  std::string image;
  const auto put = [&](uint32_t value, int bytes) {
    // Low byte first whatever the host's byte order: put(0x0102, 2) appends 02, then 01.
    for (int i = 0; i < bytes; ++i) image.push_back(static_cast<char>(value >> (8 * i)));
  };
  for (const BookPatchSection& section : sections) {
    std::string name = section.book;
    // Pads the name with NULs to the fixed field. It must have at most 31 bytes to keep a closing
    // NUL, as resize cuts a longer one.
    name.resize(kBookNameBytes, '\0');
    image += name;
    for (const auto& [low, high] : section.deletions) put(low, 4), put(high, 4);
    // Written for an empty list too, because the reader finds the end of a list only by this pair.
    put(0, 4), put(0, 4);
    for (const updater::JosekiEntry& e : section.insertions) {
      put(e.low, 4), put(e.high, 4), put(static_cast<uint32_t>(e.moves.size()), 1);
      for (size_t i = 0; i < e.moves.size(); ++i) put(e.moves[i], 2), put(e.masks[i], 4);
    }
    put(0, 4), put(0, 4);
  }
  return image;
}

int CheckFileExists(FileSystem& files, const std::string& path) {
  return files.OpenRead(path) ? kUpdateDone : kUpdateDataMissing;
}

bool ByteSum(FileSystem& files, const std::string& path, uint32_t& sum) {
  const auto in = files.OpenRead(path);
  if (!in) return false;
  sum = 0;
  unsigned char block[kSumBlock];
  for (size_t got; (got = in->Read(block, sizeof block)) > 0;) {
    // The bytes are unsigned, so FF 01 adds up to 256; the sum wraps at 32 bits.
    for (size_t i = 0; i < got; ++i) sum += block[i];
  }
  return true;
}

int CheckBookVersion(FileSystem& files, const std::string& folder, const EditionRow& row, int& state) {
  state = kBooksInconsistent;
  for (size_t i = 0; i < row.books.size(); ++i) {
    const auto name = InstallRelativeName(row.books[i].name);
    UpdString path;
    if (!name) continue;
    if (path.Append(folder) != 0 || path.AppendPath(*name) != 0) return kUpdateNoMemory;
    uint32_t sum;
    if (!ByteSum(files, path.Text(), sum)) continue;
    // A sum that matches neither version gives 0, the same value as kBooksInconsistent, so a
    // single unknown book is enough to make the result inconsistent.
    const int fileState = sum == row.books[i].sum100 ? kBooksAt100 : sum == row.books[i].sum101 ? kBooksAt101 : 0;
    if (i == 0) {
      state = fileState;
    } else if (fileState != state) {
      state = kBooksInconsistent;
      break;
    }
  }
  return state == kBooksInconsistent ? kUpdateBookVersionsDiffer : kUpdateDone;
}

int ApplyBookPatch(FileSystem& files, const std::string& patch, const std::string& folder, UpdString& list,
                   const EditionRow& row, ChangeJournal& journal) {
  const auto in = files.OpenRead(patch);
  if (!in) return kUpdateDataMissing;
  char field[kBookNameBytes];
  while (in->Read(field, sizeof field) == sizeof field) {
    const int code = ApplySection(files, *in, field, folder, list, row, journal);
    // Books saved by earlier sections stay changed here; undoing them is left to the journal's
    // RollBack.
    if (code != kUpdateDone) return code;
  }
  return kUpdateDone;
}
