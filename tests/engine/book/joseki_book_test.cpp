// The book reader: the shared fixtures, malformed files and the book's lifetime.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/book/joseki_book.h"
#include "engine/book/joseki_select.h"
#include "tests/engine/joseki_test_util.h"
#include "tools/engine_usi.h"

namespace {

using joseki_test::Fixture;

// A file that cannot be opened gives an empty vector, because the stream iterator is then already
// at its end; callers must check for that.
std::vector<uint8_t> FixtureBytes(const std::string& name) {
  std::ifstream in(joseki_test::FixtureFolder() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FixtureBook : public testing::TestWithParam<const char*> {};

// Both book versions are checked against the one small.expected, so they must yield the same
// positions, moves, masks and levels.
TEST_P(FixtureBook, HoldsWhatItsExpectationSays) {
  std::unique_ptr<JosekiBook> book;
  ASSERT_EQ(JosekiInit(Fixture(GetParam()), book), kJosekiLoaded);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->nh, 101);
  const auto expected = joseki_test::ReadExpected("small.expected");
  ASSERT_EQ(expected.size(), 9u);
  size_t stored = 0;
  for (const auto& entry : expected) {
    SCOPED_TRACE(entry.sfen);
    EnginePosition pos = engine_test::PositionFromSfen(entry.sfen);
    // The key is worked out twice, from the engine position and from the record's board, and both
    // must match the expected one.
    EXPECT_EQ(JosekiPositionKey(pos), entry.key);
    const auto hash = engine_test::KyokumenFromSfen(entry.sfen).Hash();
    EXPECT_EQ(hash[0], entry.key.low);
    EXPECT_EQ(hash[1], entry.key.high);

    const JosekiLine line = JosekiLookup(*book, pos);
    ASSERT_EQ(line.moves.size(), entry.moves.size());
    stored += line.moves.size();
    for (size_t i = 0; i < line.moves.size(); ++i) {
      EXPECT_EQ(line.moves[i], entry.moves[i].stored);
      EXPECT_EQ(line.masks[i], entry.moves[i].mask);
      EXPECT_EQ(JosekiDecodeMove(line.moves[i]).level, entry.moves[i].level);
      EngineMove played;
      // Stops the test on failure, since played has no initial value and is read on the next line.
      ASSERT_TRUE(JosekiMatchMove(pos, line.moves[i], played));
      EXPECT_EQ(UsiOf(played), entry.moves[i].usi);
    }
  }
  // The expected positions together must account for every move in the book, so extra lines in it
  // fail here.
  EXPECT_EQ(stored, book->moves.size());
}

INSTANTIATE_TEST_SUITE_P(Versions, FixtureBook, testing::Values("small_v3.jdb", "small_v2.jdb"));

TEST(JosekiInit, MalformedFilesAreRefusedAsNoBook) {
  for (const char* name :
       {"bad_short_magic.jdb", "bad_other_version.jdb", "bad_truncated_header.jdb", "bad_zero_buckets.jdb",
        "bad_bucket_past_end.jdb", "bad_huge_counts.jdb", "bad_huge_buckets.jdb", "bad_truncated_entries.jdb",
        "bad_moves_over_nm.jdb", "bad_v2_truncated_buckets.jdb"}) {
    std::unique_ptr<JosekiBook> book;
    // A fixture missing from the folder fails here too: it would give kJosekiCannotOpen, not
    // kJosekiBadFormat.
    EXPECT_EQ(JosekiInit(Fixture(name), book), kJosekiBadFormat) << name;
    EXPECT_FALSE(book) << name;
  }
}

TEST(JosekiParse, EveryCutOfAGoodBookIsRefused) {
  for (const char* name : {"small_v3.jdb", "small_v2.jdb"}) {
    const std::vector<uint8_t> bytes = FixtureBytes(name);
    ASSERT_FALSE(bytes.empty());
    // Runs from the empty file to one byte short of the whole.
    for (size_t size = 0; size < bytes.size(); ++size) {
      JosekiFile file = JosekiFileFromBytes(std::span(bytes).first(size));
      std::unique_ptr<JosekiBook> book;
      ASSERT_EQ(JosekiParse(file, book), kJosekiBadFormat) << name << " cut to " << size;
    }
  }
}

TEST(JosekiInit, AMissingFileCannotBeOpenedAndAFailedLoadLeavesNoBook) {
  std::unique_ptr<JosekiBook> book;
  // Loaded first so that the failed load below has a book to clear.
  ASSERT_EQ(JosekiInit(Fixture("small_v3.jdb"), book), kJosekiLoaded);
  EXPECT_EQ(JosekiInit(Fixture("no_such_book.jdb"), book), kJosekiCannotOpen);
  EXPECT_FALSE(book);
}

TEST(JosekiFree, FreeingTwiceOrWithoutABookIsHarmless) {
  std::unique_ptr<JosekiBook> book;
  JosekiFree(book);
  ASSERT_EQ(JosekiInit(Fixture("small_v3.jdb"), book), kJosekiLoaded);
  JosekiFree(book);
  EXPECT_FALSE(book);
  JosekiFree(book);
  EXPECT_FALSE(book);
}

// A read that needs more bytes than remain consumes none. With three bytes, the 32-bit read fails,
// the first 16-bit read still takes 0x34 and 0x12, low byte first, as 0x1234, the next fails on
// the one byte left, and the 8-bit read then gets 0x78.
TEST(JosekiFile, ReadsPastTheEndGiveAllOnesAndStay) {
  const uint8_t bytes[] = {0x34, 0x12, 0x78};
  JosekiFile file = JosekiFileFromBytes(bytes);
  EXPECT_EQ(JosekiFileU32(file), 0xFFFFFFFFu);
  EXPECT_EQ(JosekiFileU16(file), 0x1234);
  EXPECT_EQ(JosekiFileU16(file), 0xFFFF);
  EXPECT_EQ(JosekiFileU8(file), 0x78);
  EXPECT_EQ(JosekiFileU8(file), 0xFF);
  uint8_t buffer[4];
  EXPECT_EQ(JosekiFileRead(file, buffer, 1, 4), 0u);
}

}  // namespace
