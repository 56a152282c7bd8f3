// The shipped sources in data/sdb/ and the file the build makes from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/native_path.h"
#include "tools/sdb_source.h"

namespace {

// The sources are read once, on the first call, and shared by the tests of this process. If
// reading fails, that first caller gets the failure and later callers get empty sources without a
// new message. ADD_FAILURE is used because a fatal assertion cannot leave a function that returns
// a value.
const sdb::Sources& Shipped() {
  static const sdb::Sources sources = [] {
    std::string error;
    auto s = sdb::ReadSources(SDB_SOURCE_DIR, error);
    if (!s) ADD_FAILURE() << error;
    return s.value_or(sdb::Sources{});
  }();
  return sources;
}

int32_t At(int strategy, int phase, int group, int file, int rank) {
  return Shipped().blocks[strategy][phase][group][sdb::DiagramIndex(file, rank)];
}

constexpr int kKnight = 4, kLance = 5;

TEST(ShippedSdb, TheInstalledFileIsWhatTheSourcesBuild) {
  const auto folder = InstallFolder();
  ASSERT_TRUE(folder);
  std::ifstream in(NativePath(*folder + "data\\z2_0.sdb"), std::ios::binary);
  ASSERT_TRUE(in) << "the build puts data/z2_0.sdb next to the executables";
  const std::string installed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // 3 bytes of header and 96 blocks of 2916 bytes, one for each strategy and phase: 3 + 96 * 2916
  // = 279939.
  EXPECT_EQ(installed.size(), 279939u);
  EXPECT_TRUE(installed == sdb::FileImage(Shipped()));
}

TEST(ShippedSdb, EveryStrategyHasCastlePathsAndTheyRise) {
  // An empty string means that no path falls.
  EXPECT_EQ(sdb::FirstFallingPath(Shipped()), "");
  std::set<int> withPaths[sdb::kPhases];
  for (const sdb::CastlePath& path : Shipped().paths) withPaths[path.phase].insert(path.strategy);
  for (int s = 0; s < sdb::kStrategies; ++s) {
    // These strategy numbers have no description of their own, so they must equal strategy 0 in
    // every phase and group.
    const bool unused = s == 20 || (s >= 22 && s <= 30);
    if (unused) {
      EXPECT_EQ(Shipped().blocks[s], Shipped().blocks[0]) << "strategy " << s;
      continue;
    }
    // Paths are demanded in phases 0 and 1 only; phase 2 may go without.
    EXPECT_TRUE(withPaths[0].count(s) && withPaths[1].count(s)) << "strategy " << s << " has no castle path";
  }
}

// While the king stands on file 5 the opening rules of strategy 0 set these
// cells; the base must already sit there.
TEST(ShippedSdb, StrategyZeroOpeningSitsAtTheLevelTheRulesSet) {
  constexpr int kKnightInner[] = {-80, -76, -75, -76, -77, -79, -79};  // ranks 3-9
  constexpr int kKnightEdge[] = {-139, -136, -135, -136, -137, -139, -139};
  constexpr int kLanceEdge[] = {-136, -135, -133, -130, -124, -112, -111, -110};  // ranks 2-9
  constexpr int kFewPoints = 3;
  for (int rank = 3; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const bool edge = file == 1 || file == 9;
      // The array starts at rank 3, hence the offset. An edge knight on rank 5 has the anchor -135
      // and passes from -138 to -132.
      const int anchor = (edge ? kKnightEdge : kKnightInner)[rank - 3];
      EXPECT_LE(std::abs(At(0, 0, kKnight, file, rank) - anchor), kFewPoints) << "knight " << file << rank;
    }
  }
  // Lances are checked from rank 2 and on the edge files only, where they start the game.
  for (int rank = 2; rank <= 9; ++rank) {
    for (int file : {1, 9}) {
      EXPECT_LE(std::abs(At(0, 0, kLance, file, rank) - kLanceEdge[rank - 2]), kFewPoints) << "lance " << file << rank;
    }
  }
}

TEST(ShippedSdb, CellsStayInRangeAndMildWhereTheKingsDecide) {
  for (int s = 0; s < sdb::kStrategies; ++s) {
    for (int p = 0; p < sdb::kPhases; ++p) {
      for (int g = 0; g < sdb::kGroups; ++g) {
        // Golds, silvers, knights, lances and pawns of phases 1 and 2 are
        // valued by the king-relative tables.
        const bool mild = p > 0 && g >= 2 && g <= 6;
        // The limits apply to the absolute value. Phase 0 needs the wide one, as its edge knights
        // lie near -139.
        const int limit = mild ? 40 : 150;
        for (int32_t v : Shipped().blocks[s][p][g]) {
          ASSERT_LE(std::abs(v), limit) << "strategy " << s << " phase " << p << " " << sdb::kGroupNames[g];
        }
      }
    }
  }
}

}  // namespace
