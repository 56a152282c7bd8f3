// The search hash table: matching by key, ply and tag, the update rules of a
// store onto an existing entry, a full pool, and shared buckets.
#include <gtest/gtest.h>

#include "engine/search/search_hash.h"

namespace {

constexpr PositionKey kKey{0x12345678u, 0x9ABCDEF0u};

class SearchHash : public ::testing::Test {
 protected:
  // The table outlives a test. Clearing it first lets the exact counts of entries and store calls
  // below hold in whatever order the tests run.
  void SetUp() override { HashClear(); }
};

TEST_F(SearchHash, MatchNeedsKeyPlyAndTag) {
  // The arguments after the key are ply 3, tag 7, value 0, extension 0, the move and category 4.
  // The tag is the from_x of the move that led here, hence 0 for a drop.
  HashEntry* e = HashStore(kKey, 3, 7, 0, 0, 0x1234, 4);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(HashFind(kKey, 3, 7), e);
  EXPECT_EQ(HashFind(kKey, 4, 7), nullptr);  // the same position at another ply
  EXPECT_EQ(HashFind(kKey, 3, 0), nullptr);  // reached by a drop
  EXPECT_EQ(HashFind({kKey.lo, kKey.hi + 1}, 3, 7), nullptr);
}

// The fields from value to category are the arguments of the second store; the want fields are the
// entry it must leave.
struct UpdateCase {
  const char* what;
  int32_t value;
  int extension;
  PackedMove move;
  int category;
  // The entry afterwards, stored first as {kHashMated, 2, 0x1111, 5}.
  int32_t wantValue;
  int wantExtension;
  PackedMove wantMove;
  int wantCategory;
};

// In the first row zero value and extension leave the old ones, yet move and category are
// replaced. In the second a nonzero value brings its own extension, even a lower one (2 to 1), and
// clears the move. The third touches nothing but the extension, 2 to 4.
const UpdateCase kUpdates[] = {
    {"a result with no value keeps the marker", 0, 0, 0x2222, 3, kHashMated, 2, 0x2222, 3},
    {"a new marker and extension replace the old", kHashReplyMated + 0x0C2B, 1, 0, 0, kHashReplyMated + 0x0C2B, 1, 0,
     0},
    {"a tesuji seed only raises the extension", 0, 4, 0, kHashSeedOnly, kHashMated, 4, 0x1111, 5},
};

TEST_F(SearchHash, StoreOntoAnEntry) {
  for (const UpdateCase& c : kUpdates) {
    // SetUp runs once for the whole table of cases, so each case has to empty the hash itself.
    HashClear();
    HashStore(kKey, 2, 5, kHashMated, 2, 0x1111, kHashMateCategory);
    const HashEntry* e = HashStore(kKey, 2, 5, c.value, c.extension, c.move, c.category);
    ASSERT_NE(e, nullptr) << c.what;
    // One entry in use shows that the second store updated the first in place.
    EXPECT_EQ(HashEntriesUsed(), 1) << c.what;
    EXPECT_EQ(e->value, c.wantValue) << c.what;
    EXPECT_EQ(e->extension, c.wantExtension) << c.what;
    EXPECT_EQ(e->move, c.wantMove) << c.what;
    EXPECT_EQ(e->category, c.wantCategory) << c.what;
  }
}

TEST_F(SearchHash, ASeedAloneCarriesNoResult) {
  const HashEntry* seed = HashStore(kKey, 6, 3, 0, 3, 0, kHashSeedOnly);
  ASSERT_NE(seed, nullptr);
  EXPECT_FALSE(HoldsResult(*seed));
  // This lands on the seed's own entry, so the pointer taken above sees the result, and the zero
  // extension leaves the seed's 3.
  HashStore(kKey, 6, 3, 0, 0, 0x3333, 5);
  EXPECT_TRUE(HoldsResult(*seed));
  EXPECT_EQ(seed->extension, 3);
}

TEST_F(SearchHash, FullPoolStoresNothingNew) {
  // Each key differs, so every store takes a new entry until the pool is used up.
  for (uint32_t i = 0; i < kHashPoolSize; ++i) ASSERT_NE(HashStore({i, 0}, 1, 1, 0, 0, 1, 1), nullptr);
  EXPECT_EQ(HashStore({kHashPoolSize, 0}, 1, 1, 0, 0, 1, 1), nullptr);
  EXPECT_EQ(HashFind({kHashPoolSize, 0}, 1, 1), nullptr);
  // An existing entry still takes updates.
  HashEntry* e = HashStore({7, 0}, 1, 1, kHashMated, 0, 9, 5);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->value, kHashMated);
  // The refused store and the update both count as calls, on top of the stores that filled the
  // pool.
  EXPECT_EQ(HashStoreCalls(), kHashPoolSize + 2);
  HashClear();
  EXPECT_EQ(HashEntriesUsed(), 0);
  EXPECT_EQ(HashFind({7, 0}, 1, 1), nullptr);
}

TEST_F(SearchHash, KeysWithTheSameSumShareABucket) {
  // The sums of the halves are 300, 300 and 300 + kHashBuckets, which leave the same remainder.
  const PositionKey a{100, 200}, b{150, 150}, c{300 + kHashBuckets, 0};
  HashEntry* ea = HashStore(a, 1, 1, 0, 0, 1, 1);
  HashEntry* eb = HashStore(b, 1, 1, 0, 0, 2, 1);
  HashEntry* ec = HashStore(c, 1, 1, 0, 0, 3, 1);  // the same bucket by the modulus
  EXPECT_EQ(HashFind(a, 1, 1), ea);
  EXPECT_EQ(HashFind(b, 1, 1), eb);
  EXPECT_EQ(HashFind(c, 1, 1), ec);
  EXPECT_EQ(HashEntriesUsed(), 3);
}

TEST(SearchHashReplyCode, BoardMoveDropAndPass) {
  EngineMove board{};
  board.from_x = 7;
  board.from_y = 7;
  board.to_x = 7;
  board.to_y = 6;
  // Squares are written as x * 10 + y: 77 in the high byte, 76 in the low one.
  EXPECT_EQ(ReplyCode(board), 77 * 256 + 76);
  EngineMove drop{};
  drop.to_x = 5;
  drop.to_y = 2;
  drop.my_koma = KI | kOwnerBit[1];
  // The owner bit is dropped, so a drop's high byte is the bare piece kind.
  EXPECT_EQ(ReplyCode(drop), KI * 256 + 52);
  EngineMove pass{};
  pass.from_x = kPassX;
  EXPECT_EQ(ReplyCode(pass), 0xFFFF);
}

}  // namespace
