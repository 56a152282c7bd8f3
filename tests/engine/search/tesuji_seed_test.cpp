// Tesuji seeding: the end position of each recognised line lands in the
// search hash with the line's extension, for either side to move, and only
// where the detectors' conditions and ply limits allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/position/position_key.h"
#include "engine/search/search_hash.h"
#include "engine/search/tesuji_seed.h"
#include "tests/engine/engine_test_util.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

using engine_test::KyokumenFromSfen;
using engine_test::PositionFromSfen;

struct Seeded {
  HashEntry* entry;
  int count;  // entries in the hash after seeding
};

class TesujiSeed : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRandomSeed(11);
    InitKeyTable();
    HashClear();
  }

  // Seeds the position at `ply`, then looks up the end of the line `usi`.
  static Seeded SeedAndFind(const std::string& sfen, const std::vector<std::string>& usi, int ply) {
    EnginePosition pos = PositionFromSfen(sfen);
    const EnginePosition before = pos;
    PositionKey key;
    CalcPositionKey(pos, key);
    SeedTesuji(pos, key, ply);
    EXPECT_TRUE(engine_test::SameBytes(pos, before));
    return {HashFind(EndKey(sfen, usi), ply + static_cast<int>(usi.size()), LastFromFile(usi)), HashEntriesUsed()};
  }

  static PositionKey EndKey(const std::string& sfen, const std::vector<std::string>& usi) {
    Kyokumen k = KyokumenFromSfen(sfen);
    for (const std::string& text : usi) {
      Sashite s;
      EXPECT_TRUE(devkit::ParseUsiMove(k, text, s)) << text;
      k.Move(s);
    }
    PositionKey key;
    CalcPositionKey(PositionFromSfen(devkit::ToSfen(k)), key);
    return key;
  }

  static int LastFromFile(const std::vector<std::string>& usi) {
    const std::string& last = usi.back();
    return last[1] == '*' ? 0 : last[0] - '0';
  }
};

void ExpectSeed(const Seeded& s, int length) {
  ASSERT_NE(s.entry, nullptr);
  EXPECT_EQ(s.entry->extension, length - 1);
  EXPECT_EQ(s.entry->category, kHashSeedOnly);
  EXPECT_EQ(s.entry->move, 0);
}

struct LineCase {
  const char* what;
  const char* sfen;
  std::vector<std::string> line;
};

const LineCase kLines[] = {
    {"pawn exchange, rook recaptures", "4k4/9/7p1/9/7P1/9/9/7R1/4K4 b - 1", {"2e2d", "2c2d", "2h2d"}},
    {"the same turned, second player", "4k4/1r7/9/9/1p7/9/1P7/9/4K4 w - 1", {"8e8f", "8g8f", "8b8f"}},
    {"edge attack on file 1", "4k4/9/9/8p/9/8P/9/9/4K4 b 3P 1", {"1f1e", "1d1e", "P*1b"}},
    {"the same turned", "4k4/9/9/p8/9/P8/9/9/4K4 w 3p 1", {"9d9e", "9f9e", "P*9h"}},
};

TEST_F(TesujiSeed, RecognisedLinesAreSeededWithTheirExtension) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.what);
    HashClear();
    ExpectSeed(SeedAndFind(c.sfen, c.line, 1), 3);
  }
}

TEST_F(TesujiSeed, TheEdgeAttackNeedsThreePawnsInHand) {
  const Seeded s = SeedAndFind("4k4/9/9/8p/9/8P/9/9/4K4 b 2P 1", {"1f1e", "1d1e", "P*1b"}, 1);
  EXPECT_EQ(s.entry, nullptr);
  EXPECT_EQ(s.count, 0);
}

TEST_F(TesujiSeed, SilverLinesStopAtTheFirstBlockedRetreat) {
  // 2二 is held, so the bishop's retreats are 4二 and then 5一.
  const std::string open = "k8/7g1/6b2/7p1/6S2/9/9/9/4K4 b - 1";
  ExpectSeed(SeedAndFind(open, {"3e2d", "3c4b", "2d2c+"}, 1), 3);
  ExpectSeed(SeedAndFind(open, {"3e2d", "3c5a", "2d2c+"}, 1), 3);
  EXPECT_EQ(HashEntriesUsed(), 2);
  HashClear();
  // With 4二 held as well nothing is left to seed.
  EXPECT_EQ(SeedAndFind("k8/5g1g1/6b2/7p1/6S2/9/9/9/4K4 b - 1", {"3e2d", "3c5a", "2d2c+"}, 1).count, 0);
}

TEST_F(TesujiSeed, EachDetectorKeepsToItsPlyLimit) {
  const std::string sfen = "4k4/9/7p1/9/7P1/9/9/7R1/4K4 b - 1";
  ExpectSeed(SeedAndFind(sfen, {"2e2d", "2c2d", "2h2d"}, 6), 3);
  HashClear();
  EXPECT_EQ(SeedAndFind(sfen, {"2e2d", "2c2d", "2h2d"}, 7).count, 0);
}

TEST_F(TesujiSeed, ASeedKeepsTheResultStoredBefore) {
  const std::string sfen = "4k4/9/7p1/9/7P1/9/9/7R1/4K4 b - 1";
  const PositionKey end = EndKey(sfen, {"2e2d", "2c2d", "2h2d"});
  HashStore(end, 4, 2, 0, 0, 0x1234, 5);
  const Seeded s = SeedAndFind(sfen, {"2e2d", "2c2d", "2h2d"}, 1);
  ASSERT_NE(s.entry, nullptr);
  EXPECT_EQ(s.entry->extension, 2);
  EXPECT_EQ(s.entry->move, 0x1234);
  EXPECT_EQ(s.entry->category, 5);
}

}  // namespace
