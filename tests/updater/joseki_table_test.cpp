/*
 * Checks the updater's book table against images built by hand and against its own saved files.
 * BookImage produces headers, bucket records and entries that may contradict each other, and the
 * fixture passes them through a real temporary file into Load. The other tests build tables with
 * Insert and follow the chains through replacement, removal, saving and reloading, ending with
 * saves that must fail.
 */
#include "updater/joseki_table.h"

#include <gtest/gtest.h>

#include "tests/updater/update_fakes.h"
#include "tests/updater/update_fixture.h"

namespace {

// A book image written byte by byte, for books the table would never write.
class BookImage {
 public:
  // Copies eight bytes, so a seven-letter magic such as "JoSeKi3" brings its terminating zero
  // along. With the three counts the header is 20 bytes.
  BookImage(const char* magic, uint32_t nh, uint32_t ne, uint32_t nm) {
    bytes_.append(magic, 8);
    U32(nh), U32(ne), U32(nm);
  }
  BookImage& U8(uint8_t v) { return Put(v, 1); }
  BookImage& U16(uint16_t v) { return Put(v, 2); }
  BookImage& U32(uint32_t v) { return Put(v, 4); }
  // nh bucket records, the given ones with their counts, the others empty.
  BookImage& Buckets(uint32_t nh, std::map<uint32_t, uint16_t> counts) {
    // Running total of the counts before this bucket. With counts {5: 2, 7: 1}, bucket 5 starts at
    // 0, buckets 6 and 7 at 2, and bucket 8 at 3.
    uint32_t first = 0;
    for (uint32_t b = 0; b < nh; ++b) {
      // Looking up an absent bucket inserts a zero into the map, which is why the map is taken by
      // value.
      U32(first), U16(counts[b]);
      first += counts[b];
    }
    return *this;
  }
  // The count n is written as given and followed by exactly n moves with their masks, so a
  // mismatch with the header has to come from the header's own numbers.
  BookImage& Entry(uint32_t low, uint32_t high, uint8_t n) {
    U32(low), U32(high), U8(n);
    for (int i = 0; i < n; ++i) U16(static_cast<uint16_t>(0x100 + i)), U32(1);
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  BookImage& Put(uint32_t v, int n) {
    // Lowest byte first, whatever the byte order of the machine running the test.
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<char>(v >> (8 * i)));
    return *this;
  }
  std::string bytes_;
};

std::vector<std::pair<uint32_t, uint32_t>> ChainKeys(const updater::JosekiTable& t, int bucket) {
  std::vector<std::pair<uint32_t, uint32_t>> keys;
  // The high word goes first because chains are ordered by it; Insert and Remove take the low word
  // first.
  for (const updater::JosekiEntry& e : t.Chain(bucket)) keys.push_back({e.high, e.low});
  return keys;
}

class JosekiTableTest : public ::testing::Test {
 protected:
  int LoadImage(updater::JosekiTable& table, const std::string& bytes) {
    temp.Write("book.jdb", bytes);
    return table.Load(files, temp.Native("book.jdb"));
  }
  TempFolder temp{"upd_joseki_table"};
  PosixFileSystem files;
};

// Most cases break one rule of an otherwise consistent book. For the wrong first index, bucket 0
// is written by hand with first 1, and the 100 records after it are buckets 1 to 100, so index 4
// there is bucket 5, where key 5 belongs. The case without a header passes its length, 9, because
// the text contains a zero byte.
TEST_F(JosekiTableTest, LoadsWellFormedBooksAndRefusesEveryOther) {
  // Bucket of a key with nh 101: (low ^ high) % 101; keys 5 and 106 share bucket 5.
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"101 buckets", BookImage("JoSeKi3", 101, 1, 2).Buckets(101, {{5, 1}}).Entry(5, 0, 2).Bytes(), true},
      {"100 buckets", BookImage("JoSeKi3", 100, 0, 0).Buckets(100, {}).Bytes(), false},
      {"version 2", BookImage("JoSeKi2", 101, 0, 0).Buckets(101, {}).Bytes(), false},
      {"ends inside an entry", BookImage("JoSeKi3", 101, 1, 2).Buckets(101, {{5, 1}}).Entry(5, 0, 1).Bytes(), false},
      {"more bytes than its counts",
       BookImage("JoSeKi3", 101, 1, 2).Buckets(101, {{5, 1}}).Entry(5, 0, 2).U8(0).Bytes(), false},
      {"a key outside its bucket", BookImage("JoSeKi3", 101, 1, 2).Buckets(101, {{6, 1}}).Entry(5, 0, 2).Bytes(),
       false},
      {"keys out of order",
       BookImage("JoSeKi3", 101, 2, 2).Buckets(101, {{5, 2}}).Entry(5, 0, 1).Entry(106, 0, 1).Bytes(), false},
      {"a key twice", BookImage("JoSeKi3", 101, 2, 2).Buckets(101, {{5, 2}}).Entry(5, 0, 1).Entry(5, 0, 1).Bytes(),
       false},
      {"moves not adding up", BookImage("JoSeKi3", 101, 1, 3).Buckets(101, {{5, 1}}).Entry(5, 0, 2).Bytes(), false},
      {"a wrong first index",
       BookImage("JoSeKi3", 101, 1, 2).U32(1).U16(0).Buckets(100, {{4, 1}}).Entry(5, 0, 2).Bytes(), false},
      {"a huge bucket count", BookImage("JoSeKi3", 0xFFFFFFF0, 0, 0).Bytes(), false},
      {"no header", std::string("JoSeKi3\0\x65", 9), false},
  };
  for (const Case& c : cases) {
    updater::JosekiTable table;
    EXPECT_EQ(LoadImage(table, c.bytes), c.loads ? 0 : -1) << c.what;
    // A refused book must leave the table with no buckets, not partly filled.
    EXPECT_EQ(table.BucketCount(), c.loads ? 101 : 0) << c.what;
  }
}

TEST_F(JosekiTableTest, InsertKeepsChainsInDescendingKeyOrder) {
  updater::JosekiTable table;
  // A table of 100 buckets is refused here just as it is when loading.
  ASSERT_EQ(table.Create(100), -1);
  ASSERT_EQ(table.Create(101), 0);
  const uint16_t moves[] = {1, 2};
  const uint32_t masks[] = {4, 8};
  // Keys (low, high) 5/0, 106/0 and 0/5 all fall into bucket 5.
  ASSERT_EQ(table.Insert(5, 0, 1, moves, masks), 0);
  ASSERT_EQ(table.Insert(0, 5, 1, moves, masks), 0);    // higher high word: first
  ASSERT_EQ(table.Insert(106, 0, 1, moves, masks), 0);  // between the two
  ASSERT_EQ(table.Insert(106, 0, 2, moves, masks), 0);  // replaced in its place
  // Three keys after four inserts: the second insert of 106/0 replaced the first instead of adding
  // an entry, and the lines below find its two moves and masks.
  EXPECT_EQ(ChainKeys(table, 5), (std::vector<std::pair<uint32_t, uint32_t>>{{5, 0}, {0, 106}, {0, 5}}));
  EXPECT_EQ(table.Chain(5)[1].moves, (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(table.Chain(5)[1].masks, (std::vector<uint32_t>{4, 8}));
  EXPECT_EQ(table.Remove(106, 0), 0);
  EXPECT_EQ(table.Remove(106, 0), -1);
}

TEST_F(JosekiTableTest, SaveDropsEntriesWithoutMovesAndReloadsTheSameChains) {
  updater::JosekiTable table;
  // The entry for 5/0 is valid in the file and counted in its header, but has no moves; Load
  // accepts the book and leaves that entry out of the chain.
  ASSERT_EQ(LoadImage(table, BookImage("JoSeKi3", 101, 3, 3)
                                 .Buckets(101, {{5, 2}, {7, 1}})
                                 .Entry(106, 0, 2)
                                 .Entry(5, 0, 0)
                                 .Entry(7, 0, 1)
                                 .Bytes()),
            0);
  EXPECT_EQ(ChainKeys(table, 5), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 106}}));
  const uint16_t move = 9;
  const uint32_t mask = 1;
  ASSERT_EQ(table.Insert(5, 0, 1, &move, &mask), 0);
  ASSERT_EQ(table.Insert(8, 0, 0, nullptr, nullptr), 0);  // no moves: not saved
  ASSERT_EQ(table.Save(files, temp.Native("saved.jdb")), 0);
  const std::string saved = ReadFile(temp.Native("saved.jdb"));
  // Skips the magic and compares the three counts. The keys 106, 5 and 7 hold 2 + 1 + 1 = 4 moves,
  // while key 8, with none, is not counted.
  EXPECT_EQ(saved.substr(8, 12), BookImage("JoSeKi3", 101, 3, 4).Bytes().substr(8, 12));  // ne 3, nm 4
  ASSERT_EQ(table.Remove(8, 0), 0);  // as the reloaded book must be
  updater::JosekiTable again;
  ASSERT_EQ(again.Load(files, temp.Native("saved.jdb")), 0);
  // Goes through each bucket, so an entry saved under the wrong one would show up as well as a
  // lost one.
  for (int b = 0; b < 101; ++b) EXPECT_EQ(ChainKeys(again, b), ChainKeys(table, b)) << b;
  EXPECT_EQ(again.Chain(5)[0].moves, table.Chain(5)[0].moves);
}

TEST_F(JosekiTableTest, SaveFailsOnAFullDiskAndOnEntriesTheFormatCannotHold) {
  updater::JosekiTable table;
  ASSERT_EQ(table.Create(101), 0);
  const uint16_t move = 9;
  const uint32_t mask = 1;
  ASSERT_EQ(table.Insert(5, 0, 1, &move, &mask), 0);
  // The injected fault makes writing fail for this file name, and Save has to pass that on instead
  // of reporting success.
  FaultyFiles full;
  full.faults = {{FaultOp::kWrite, "full.jdb", 100}};
  EXPECT_EQ(table.Save(full, temp.Native("full.jdb")), -1);

  // An entry stores its move count in one byte, so 255 is the most it can hold. The table in
  // memory accepts 256, and the limit is enforced on saving.
  const std::vector<uint16_t> moves(256, 1);
  const std::vector<uint32_t> masks(256, 1);
  ASSERT_EQ(table.Insert(6, 0, 256, moves.data(), masks.data()), 0);
  EXPECT_EQ(table.Save(files, temp.Native("long.jdb")), -1);
  // The refused save must not leave a partial book behind.
  EXPECT_FALSE(std::filesystem::exists(temp.Native("long.jdb")));
}

}  // namespace
