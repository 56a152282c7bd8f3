#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/record/temp_folder.h"
#include "tests/updater/update_fakes.h"
#include "updater/book_patch.h"
#include "updater/edition_row.h"
#include "updater/joseki_table.h"
#include "updater/payload.h"

// Book keys of the fixture: two books of 101 buckets, a key deleted from the
// first, one replaced in it, one inserted into both.
inline constexpr uint32_t kKeptLow = 0x11, kKeptHigh = 0x1000;
inline constexpr uint32_t kDeletedLow = 0x22, kDeletedHigh = 0x2000;
inline constexpr uint32_t kInsertedLow = 0x33, kInsertedHigh = 0x3000;

updater::JosekiEntry BookEntry(uint32_t low, uint32_t high, std::vector<uint16_t> moves);
void WriteBook(const std::string& path, const std::vector<updater::JosekiEntry>& entries, int nh = 101);

// `count` RIFF blocks, block i holding "WAVE" and the text "clip i", with a
// few other bytes before each (an "R" and an "RIF" among them).
std::string ClipContainer(int count);
// The bytes of block i as the extraction writes them.
std::string ClipBytes(int i);

// An install folder of one edition and an update pack beside the updater:
//   install/velshen4p2, data/z2_0.sdb, joseki/f0_000.jdb and f1_000.jdb,
//   wave/k000.wav, wave/b00033.wav, wave/0cache.dat, Sound.dll (40 clips);
//   program/updpack.dat with the payload velshen4p2.dat (data\z2_0.sdb
//   replaced, data\news.txt added) and the book patch velshen4p2.jdp.
// Change the parts before Write().
class UpdateFixture {
 public:
  explicit UpdateFixture(std::string_view name);

  std::vector<PayloadRecord> payload;
  std::vector<BookPatchSection> patch;
  std::string soundDll;
  // Extra records of the pack, and whether the payload and patch go in.
  std::vector<PayloadRecord> extraPackRecords;
  bool packPayload = true;
  bool packPatch = true;

  // Writes the install folder and the pack, and works out the book sums of
  // the row from the books before and after the patch.
  void Write();
  void WritePack();
  // Every file of the install folder.
  std::map<std::string, std::string> InstallTree() const { return FolderTree(install); }

  // Runs the job over the fake system with the install registered.
  int Run(UpdateFront& front);

  TempFolder temp;
  std::string install;  // ending with '/'
  std::string program;  // ending with '/'
  std::vector<BookSumRecord> books;
  EditionRow row;
  FakeSystem system;
};
