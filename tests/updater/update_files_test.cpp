/*
 * Gives the update's readers hand-made input, good and damaged, and checks the result codes and
 * the files left behind. The name and pack tests work in memory, while the payload, book and clip
 * tests go through PosixFileSystem in temporary folders. Functions that write files also get a
 * ChangeJournal made on the same file system.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/updater/update_fixture.h"
#include "updater/book_patch.h"
#include "updater/payload.h"
#include "updater/update_codes.h"
#include "updater/update_names.h"
#include "updater/update_pack.h"
#include "updater/voice_extraction.h"

namespace {

// Fills the name up with NUL bytes to the width of its field; a text of `size` bytes or more would
// end up with no terminator.
std::string Field(const std::string& text, size_t size) {
  std::string field = text;
  field.resize(size, '\0');
  return field;
}

// Both functions refuse empty, unterminated, absolute and climbing names, and only
// InstallRelativeName accepts a folder part, turning "\\" into "/". Two dots are refused only as a
// whole path part, so "a..b\\c.." passes.
TEST(UpdateNames, RefuseNamesThatLeaveTheirFolder) {
  struct Case {
    std::string field;
    const char* installRelative;  // nullptr: refused
    const char* plain;
  } cases[] = {
      {Field("data\\z2_0.sdb", 60), "data/z2_0.sdb", nullptr},
      {Field("news.txt", 60), "news.txt", "news.txt"},
      {Field("a..b\\c..", 60), "a..b/c..", nullptr},
      {Field("", 60), nullptr, nullptr},
      {Field("..\\..\\etc\\passwd", 60), nullptr, nullptr},
      {Field("data\\..\\..\\x", 60), nullptr, nullptr},
      {Field("\\etc\\passwd", 60), nullptr, nullptr},
      {Field("/etc/passwd", 60), nullptr, nullptr},
      {Field("..", 60), nullptr, nullptr},
      {std::string(60, 'a'), nullptr, nullptr},  // not terminated
  };
  for (const Case& c : cases) {
    const auto relative = InstallRelativeName(c.field);
    const auto plain = PlainFileName(c.field);
    EXPECT_EQ(relative.value_or("refused"), c.installRelative ? c.installRelative : "refused") << c.field;
    EXPECT_EQ(plain.value_or("refused"), c.plain ? c.plain : "refused") << c.field;
  }
}

TEST(ApplyPayload, AnEmptyRecordMakesAnEmptyFileAndALargeOneIsCopiedWhole) {
  TempFolder temp("upd_payload");
  temp.Write("old.txt", "old");
  std::string large(300000, '\0');
  // As 7 is odd, the bytes run through all 256 values before they repeat, so a lost or misplaced
  // piece shows up in the comparison.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7);
  // The bytes after the last record must not turn the result into an error or add a file.
  temp.Write("payload", PayloadImage({{"old.txt", ""}, {"large.bin", large}}) + "short tail");
  PosixFileSystem files;
  ChangeJournal journal(files);
  UpdString list;
  EXPECT_EQ(ApplyPayload(files, temp.Native("payload"), temp.Native("") + "/", list, journal), kUpdateDone);
  EXPECT_EQ(temp.Read("old.txt"), "");
  EXPECT_EQ(temp.Read("old.txt.bak"), "old");
  EXPECT_EQ(temp.Read("large.bin"), large);
  // Each name is preceded by a line break and a tab, the first one too, so the list can follow
  // directly on a heading.
  EXPECT_EQ(list.Text(), "\r\n\told.txt\r\n\tlarge.bin");
  EXPECT_EQ(ApplyPayload(files, temp.Native("missing"), temp.Native(""), list, journal), kUpdateDataMissing);
}

// Each record gives a book's sum before and after the patch, and all books must agree on one side.
// In the third case "a" has its old sum 3 but "b" its new sum 255, so the state is inconsistent. A
// missing book is an error in first place, but after a matching "a" it leaves kBooksAt100.
TEST(CheckBookVersion, TellsTheBooksVersionFromTheirSums) {
  TempFolder temp("upd_book_version");
  temp.Write("a", "\x01\x02");  // sum 3
  // The sum 255 requires bytes to be added as unsigned; a signed char would count as -1.
  temp.Write("b", "\xff");      // sum 255
  PosixFileSystem files;
  struct Case {
    std::vector<BookSumRecord> books;
    int state;
  } cases[] = {
      {{{"a", 3, 4}, {"b", 255, 7}}, kBooksAt100},
      {{{"a", 1, 3}, {"b", 2, 255}}, kBooksAt101},
      {{{"a", 3, 4}, {"b", 2, 255}}, kBooksInconsistent},
      {{{"a", 3, 4}, {"b", 5, 6}}, kBooksInconsistent},
      {{{"missing", 3, 4}, {"a", 3, 4}}, kBooksInconsistent},
      {{{"a", 3, 4}, {"missing", 3, 4}}, kBooksAt100},
  };
  for (const Case& c : cases) {
    const EditionRow row{"", "", "", "", "", "", c.books};
    // The state is compared on failure too, so CheckBookVersion must set it along with the error
    // code.
    int state = -1;
    EXPECT_EQ(CheckBookVersion(files, temp.Native(""), row, state),
              c.state == kBooksInconsistent ? kUpdateBookVersionsDiffer : kUpdateDone);
    EXPECT_EQ(state, c.state) << c.books[0].name << " " << c.books[1].name;
  }
}

// The sizes are little-endian: 01 00 10 00 is 1048577, one byte over 1 MiB, and 01 00 00 80 is
// negative as a signed 32-bit number. Strings with NUL bytes inside are given an explicit length,
// or they would end at the first one. In the damaged cases the two good clips stay written
// although the code is kUpdateNoVoices.
TEST(ExtractRiffFiles, FindsEveryBlockUnderItsSlotName) {
  struct Case {
    const char* what;
    std::string container;
    int code;
    int clips;  // blocks written
  } cases[] = {
      {"blocks with R, RIF and RRIFx between them", ClipContainer(12), kUpdateDone, 12},
      {"more blocks than slots", ClipContainer(200), kUpdateDone, 190},
      {"a block over the cap", ClipContainer(2) + std::string("RIFF\x01\x00\x10\x00", 8), kUpdateNoVoices, 2},
      {"a negative size", ClipContainer(2) + std::string("RIFF\x01\x00\x00\x80", 8), kUpdateNoVoices, 2},
      {"a block cut short", ClipContainer(2) + std::string("RIFF\x10\x00\x00\x00WAVE", 12), kUpdateNoVoices, 2},
      {"a size cut short", ClipContainer(2) + "RIFF\x01", kUpdateNoVoices, 2},
  };
  for (const Case& c : cases) {
    TempFolder temp("upd_riff");
    temp.Write("Sound.dll", c.container);
    std::filesystem::create_directory(temp.Native("wave"));
    PosixFileSystem files;
    ChangeJournal journal(files);
    EXPECT_EQ(ExtractRiffFiles(files, temp.Native("Sound.dll"), temp.Native("wave"), journal), c.code) << c.what;
    int written = 0;
    for (int slot = 0; slot < kVoiceSlots; ++slot) {
      const std::string clip = temp.Native("wave/" + VoiceClipName(slot));
      if (!std::filesystem::exists(clip)) continue;
      EXPECT_NE(slot, kSkippedVoiceSlot);
      // Blocks are numbered without gaps while slots skip one, so after slot 35 the block number
      // is one behind: slot 36 holds block 35.
      EXPECT_EQ(ReadFile(clip), ClipBytes(written++)) << c.what << " " << VoiceClipName(slot);
    }
    EXPECT_EQ(written, c.clips) << c.what;
    // Counting the folder's entries also catches files written under names outside the slot table.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Native("wave")), {}), c.clips) << c.what;
  }
  PosixFileSystem files;
  ChangeJournal journal(files);
  EXPECT_EQ(ExtractRiffFiles(files, "/nonexistent/Sound.dll", "/nonexistent", journal), kUpdateAccessDenied);
}

// The values sit at the edges of the ranges: from slot 2 on the number is slot - 2, from 66 it is
// slot - 66, and from 130 it is slot - 130. Slot 129 thus gives 63 in "b01063.wav".
TEST(VoiceClipName, FollowsTheGameSlotTable) {
  EXPECT_EQ(VoiceClipName(0), "k000.wav");
  EXPECT_EQ(VoiceClipName(1), "k001.wav");
  EXPECT_EQ(VoiceClipName(2), "b00000.wav");
  EXPECT_EQ(VoiceClipName(kSkippedVoiceSlot), "b00033.wav");
  EXPECT_EQ(VoiceClipName(65), "b00063.wav");
  EXPECT_EQ(VoiceClipName(66), "b01000.wav");
  EXPECT_EQ(VoiceClipName(129), "b01063.wav");
  EXPECT_EQ(VoiceClipName(130), "s00000.wav");
  EXPECT_EQ(VoiceClipName(190), "s00060.wav");
}

TEST(UpdatePack, RefusesDamagedPacksAndBadNames) {
  const std::string good = PackImage({{"a.dat", "alpha"}, {"b.dat", ""}});
  const auto records = ParsePack(good);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].name, "a.dat");
  EXPECT_EQ((*records)[0].content, "alpha");
  std::string flipped = good;
  // One changed bit leaves the length and the magic intact, so the pack can be refused only by a
  // check of its other bytes.
  flipped.back() ^= 1;
  std::string badMagic = good;
  badMagic[0] = 'X';
  // Besides damaged bytes, names with either kind of separator, a repeated name and a 60-character
  // name must each make the whole pack fail.
  const std::string cases[] = {
      flipped,
      badMagic,
      good.substr(0, good.size() - 1),
      PackImage({{"..", "x"}}),
      PackImage({{"sub\\a.dat", "x"}}),
      PackImage({{"sub/a.dat", "x"}}),
      PackImage({{"a.dat", "x"}, {"a.dat", "y"}}),
      PackImage({{std::string(60, 'n'), "x"}}),
  };
  for (const std::string& image : cases) EXPECT_FALSE(ParsePack(image));
}

}  // namespace
