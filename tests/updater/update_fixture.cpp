/*
 * Builds an install folder, an update pack and the edition row that fits them, and runs the update
 * job on them. The constructor prepares the parts in memory, where a test can still change them;
 * Write() then puts them on disk and fills in the book sums, and Run() starts the job through
 * FakeSystem. Write() has to come before Run(), as the constructor writes neither the install
 * files nor the pack.
 */
#include "tests/updater/update_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/sj_literal.h"
#include "updater/change_journal.h"
#include "updater/update_pack.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The record starts zeroed and at most size - 1 characters are copied, so the name stays
// terminated; both sums are 0 until Write() sets them.
BookSumRecord SumRecord(const char* name) {
  BookSumRecord record{};
  std::strncpy(record.name, name, sizeof record.name - 1);
  return record;
}

}  // namespace

updater::JosekiEntry BookEntry(uint32_t low, uint32_t high, std::vector<uint16_t> moves) {
  // The masks are sized before `moves` is moved from, because its size cannot be relied on
  // afterwards.
  std::vector<uint32_t> masks(moves.size(), 1);
  return {low, high, std::move(moves), std::move(masks)};
}

void WriteBook(const std::string& path, const std::vector<updater::JosekiEntry>& entries, int nh) {
  updater::JosekiTable table;
  table.Create(nh);
  for (const updater::JosekiEntry& e : entries) {
    // Moves and masks are parallel arrays with a single count, so they must have the same length,
    // as BookEntry ensures.
    table.Insert(e.low, e.high, static_cast<int>(e.moves.size()), e.moves.data(), e.masks.data());
  }
  PosixFileSystem files;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  table.Save(files, path);
}

std::string ClipBytes(int i) {
  const std::string data = "WAVEclip " + std::to_string(i);
  std::string block = "RIFF";
  // Writes the length as four bytes, lowest first. Block 12 holds "WAVEclip 12", 11 bytes, so the
  // length is 0B 00 00 00 and the whole block has 19 bytes.
  for (int b = 0; b < 4; ++b) block.push_back(static_cast<char>(data.size() >> (8 * b)));
  return block + data;
}

std::string ClipContainer(int count) {
  // Most of these begin like "RIFF" and break off, so a search has to start again at the right
  // byte. The empty one puts block 4 directly after block 3.
  static const char* kBetween[] = {"MZ", "R", "RIF", "RRIFx", ""};
  std::string container;
  for (int i = 0; i < count; ++i) container += kBetween[i % 5] + ClipBytes(i);
  return container + "trailer";
}

UpdateFixture::UpdateFixture(std::string_view name)
    : temp(name), install(temp.Native("install") + "/"), program(temp.Native("program") + "/") {
  payload = {{"data\\z2_0.sdb", "new tables"}, {"data\\news.txt", "news"}};
  updater::JosekiEntry replaced = BookEntry(kKeptLow, kKeptHigh, {0x1234, 0x4321});
  updater::JosekiEntry inserted = BookEntry(kInsertedLow, kInsertedHigh, {0x0777});
  // The first book gets a deletion, a replacement and an insertion; the second gets only the
  // insertion.
  patch = {{"f0_000.jdb", {{kDeletedLow, kDeletedHigh}}, {replaced, inserted}}, {"f1_000.jdb", {}, {inserted}}};
  // Forty clips reach past the skipped slot 35, so clips land on both sides of b00033.wav.
  soundDll = ClipContainer(40);
  books = {SumRecord("joseki\\f0_000.jdb"), SumRecord("joseki\\f1_000.jdb")};
  row = {"翠嶺将棋４ピコ②"_sj, "velshen4p2", "VELSHEN4P2", "velshen4p2.dat", "velshen4p2.jdp", "joseki", books};
  system.programFolder = program;
  system.tempRoot = temp.Native("");
  system.registered["velshen4p2"] = install;
}

void UpdateFixture::Write() {
  WriteFile(install + "velshen4p2", "#!/bin/sh\n");
  WriteFile(install + "data/z2_0.sdb", "old tables");
  WriteBook(install + "joseki/f0_000.jdb",
            {BookEntry(kKeptLow, kKeptHigh, {0x0101}), BookEntry(kDeletedLow, kDeletedHigh, {0x0202, 0x0303})});
  WriteBook(install + "joseki/f1_000.jdb", {BookEntry(kKeptLow, kKeptHigh, {0x0101})});
  WriteFile(install + "wave/k000.wav", "old click");
  WriteFile(install + "wave/b00033.wav", "old b00033");
  WriteFile(install + "wave/0cache.dat", "size cache");
  // An empty `soundDll` leaves the file out, which gives an install without sounds.
  if (!soundDll.empty()) WriteFile(install + "Sound.dll", soundDll);

  // The sums after the patch: the patch applied to a copy of the books.
  const std::string copy = temp.Native("sums") + "/";
  std::filesystem::create_directories(copy);
  std::filesystem::copy(install + "joseki", copy + "joseki");
  WriteFile(copy + "patch", BookPatchImage(patch));
  PosixFileSystem files;
  ChangeJournal journal(files);
  UpdString list;
  ApplyBookPatch(files, copy + "patch", copy, list, row, journal);
  // sum100 comes from the untouched install and sum101 from the patched copy. The records spell
  // names with a backslash, which has to become "/" before the files can be opened here.
  for (BookSumRecord& book : books) {
    std::string name = book.name;
    std::replace(name.begin(), name.end(), '\\', '/');
    ByteSum(files, install + name, book.sum100);
    ByteSum(files, copy + name, book.sum101);
  }
  // The copy lies under the same folder as the job's work folders, so it is removed before a run
  // can start.
  std::filesystem::remove_all(copy);
  WritePack();
}

// Builds the pack anew from the current fields, so a test can change them after Write() and
// replace only the pack. The extra records come first.
void UpdateFixture::WritePack() {
  std::vector<PayloadRecord> records = extraPackRecords;
  if (packPayload) records.push_back({row.payload, PayloadImage(payload)});
  if (packPatch) records.push_back({row.bookPatch, BookPatchImage(patch)});
  WriteFile(program + "updpack.dat", PackImage(records));
}

int UpdateFixture::Run(UpdateFront& front) { return RunUpdate(system, front, std::span<const EditionRow>(&row, 1)); }
