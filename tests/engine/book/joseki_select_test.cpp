// The book's choice: weights, strategy masks, the mover's frame and the
// checks that keep a stale or foreign book from playing an illegal move.
#include <gtest/gtest.h>

#include <map>

#include "engine/book/joseki_select.h"
#include "engine/eval/senkei.h"
#include "engine/position/position_key.h"
#include "tests/engine/joseki_test_util.h"
#include "tools/devkit/sfen.h"
#include "tools/engine_usi.h"

namespace {

using joseki_test::BookLine;
using joseki_test::BookMove;
using joseki_test::BookOf;

// Weights by level, 0 to 3. Level 0 is drawn twice as often as level 1, and level 3 weighs 0 and
// cannot be drawn.
constexpr int kGameWeights[4] = {20, 10, 1, 0};
const std::string kStart(devkit::kStartSfen);
const std::string kAfter76 = "lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 1";

struct Choice {
  int result;
  std::string usi;
  uint32_t lineMask;
};

// With seed 0 the generator goes on from where it is.
Choice Select(const JosekiBook& book, const std::string& sfen, uint32_t strategyMask, uint32_t seed = 1) {
  EnginePosition pos = engine_test::PositionFromSfen(sfen);
  const EnginePosition before = pos;
  if (seed != 0) SetRandomSeed(seed);
  EngineMove move{};
  uint32_t lineMask = 0;
  const int result = JosekiSelect(book, pos, kGameWeights, move, lineMask, strategyMask);
  EXPECT_TRUE(engine_test::SameBytes(pos, before)) << "the position must be unchanged";
  return {result, result ? UsiOf(move) : "", lineMask};
}

// How often each move is chosen over many draws.
std::map<std::string, int> Tally(const JosekiBook& book, const std::string& sfen, uint32_t strategyMask) {
  std::map<std::string, int> tally;
  // Seeded once and then drawn with seed 0: seeding before each draw would repeat the same choice
  // 300 times. The fixed seed keeps the counts repeatable, and a draw that gives no move is
  // counted under the empty string.
  SetRandomSeed(1);
  for (int draw = 0; draw < 300; ++draw) ++tally[Select(book, sfen, strategyMask, 0).usi];
  return tally;
}

TEST(JosekiSelect, APositionNotInTheBookOrOnlyLevelThreeMovesGiveNoMove) {
  // Both moves are in the book but weigh 0; the second lookup below gives nothing because its
  // position has no entry.
  const JosekiBook book = BookOf({{kStart, {{BookMove(kStart, "7g7f", 3), 1}, {BookMove(kStart, "2g2f", 3), 1}}}});
  EXPECT_EQ(Select(book, kStart, kAllSenkeiMask).result, 0);
  EXPECT_EQ(Select(book, kAfter76, kAllSenkeiMask).result, 0);
}

TEST(JosekiSelect, LevelsWeighTheChoice) {
  const JosekiBook book = BookOf({{kStart, {{BookMove(kStart, "7g7f", 0), 1}, {BookMove(kStart, "2g2f", 1), 1}}}});
  const auto tally = Tally(book, kStart, kAllSenkeiMask);
  EXPECT_EQ(tally.at("7g7f") + tally.at("2g2f"), 300);
  // 20 / (20 + 10) = 2/3, or about 200 of 300 draws; the tolerance of 0.08 allows 24 either way.
  EXPECT_NEAR(tally.at("7g7f") / 300.0, 2.0 / 3.0, 0.08);
  EXPECT_EQ(Select(book, kStart, kAllSenkeiMask, 77).usi, Select(book, kStart, kAllSenkeiMask, 77).usi);
}

TEST(JosekiSelect, StrategyMasksNarrowTheLines) {
  constexpr uint32_t kYagura = 1u << 30;
  // All three moves are level 0 and weigh 20, so only the masks decide which can appear.
  const JosekiBook book = BookOf({{kStart,
                                   {{BookMove(kStart, "7g7f", 0), kYagura},
                                    {BookMove(kStart, "2g2f", 0), SenkeiBit(2)},
                                    {BookMove(kStart, "5g5f", 0), SenkeiBit(3)}}}});
  struct Case {
    uint32_t mask;
    std::vector<std::string> possible;
  };
  const Case cases[] = {
      {0x4000F801, {"7g7f"}},                    // the 矢倉 game type: only the special class
      {SenkeiBit(2), {"2g2f"}},                  // a shared strategy
      {SenkeiBit(1), {"7g7f"}},                  // the special class counts as strategy 1
      {SenkeiBit(9), {"7g7f", "2g2f", "5g5f"}},  // nothing shared: every line
      {kAllSenkeiMask, {"7g7f", "2g2f", "5g5f"}},
  };
  for (const Case& c : cases) {
    const auto tally = Tally(book, kStart, c.mask);
    // Equal size plus the presence of each listed move makes the two sets the same.
    EXPECT_EQ(tally.size(), c.possible.size()) << std::hex << c.mask;
    for (const std::string& usi : c.possible) EXPECT_GT(tally.count(usi), 0u) << std::hex << c.mask << " " << usi;
  }
  const Choice yagura = Select(book, kStart, 0x4000F801);
  EXPECT_EQ(yagura.lineMask, 1u) << "bit 30 is reported as strategy 1";
}

TEST(JosekiSelect, LinesLackingEveryBitOfTheStaticRookMaskAllCount) {
  const JosekiBook book =
      BookOf({{kStart, {{BookMove(kStart, "7g7f", 0), SenkeiBit(3)}, {BookMove(kStart, "6g6f", 0), SenkeiBit(4)}}}});
  // Neither line shares a bit with this mask, so the filter falls back to both instead of giving
  // no move.
  EXPECT_EQ(Tally(book, kStart, 0x8FAD3).size(), 2u);
}

TEST(JosekiSelect, GoteReadsItsMovesInItsOwnFrame) {
  // 7g7f stored for gote to move is gote's 3c3d.
  const JosekiMoveFields m{7, 7, 7, 6, false, 0};
  // The fields go in unturned, as the mover sees them: for gote each coordinate c becomes 10 - c,
  // so (7, 7) to (7, 6) is played as (3, 3) to (3, 4).
  const JosekiBook book = BookOf({{kAfter76, {{JosekiEncodeMove(m), 1}}}});
  EXPECT_EQ(Select(book, kAfter76, kAllSenkeiMask).usi, "3c3d");
}

TEST(JosekiSelect, DropKindsAreTheApplicationsNumberingOnly) {
  // Every kind in hand, 5e empty and reachable by every drop.
  const std::string sfen = "4k4/9/9/9/9/9/9/9/4K4 b RBGSNLP 1";
  const char* expected[8] = {"", "P*5e", "L*5e", "N*5e", "S*5e", "G*5e", "B*5e", "R*5e"};
  for (int type = 1; type <= 7; ++type) {
    // A source file of 0 marks a drop, and the source rank then holds the piece type.
    const JosekiMoveFields m{0, type, 5, 5, false, 0};
    const JosekiBook book = BookOf({{sfen, {{JosekiEncodeMove(m), 1}}}});
    EXPECT_EQ(Select(book, sfen, kAllSenkeiMask).usi, expected[type]) << "type " << type;
  }
  for (int type : {8, 9}) {
    const JosekiMoveFields m{0, type, 5, 5, false, 0};
    const JosekiBook book = BookOf({{sfen, {{JosekiEncodeMove(m), 1}}}});
    EXPECT_EQ(Select(book, sfen, kAllSenkeiMask).result, 0) << "type " << type;
  }
}

TEST(JosekiSelect, MovesTheRulesForbidAreNotPlayed) {
  struct Case {
    const char* what;
    std::string sfen;
    uint16_t stored;
  };
  // In the first case the silver on 5h shields the king on 5i from the rook on 5a. In the second
  // the king on 5a cannot take the pawn on 5b or step to 4b or 6b, all guarded, and its own lances
  // fill 4a and 6a. In the third the rook on 6h covers 5h.
  const Case cases[] = {
      {"a pinned silver leaving its line", "4r4/9/9/9/9/9/9/4S4/4K4 b - 1", JosekiEncodeMove({5, 8, 4, 7, false, 0})},
      {"a pawn-drop mate", "3lkl3/9/3GSG3/9/9/9/9/9/4K4 b P 1", JosekiEncodeMove({0, 1, 5, 2, false, 0})},
      {"a king step into check", "4k4/9/9/9/9/9/9/3r5/4K4 b - 1", JosekiEncodeMove({5, 9, 5, 8, false, 0})},
      {"an empty source", kStart, JosekiEncodeMove({5, 5, 5, 4, false, 0})},
      {"a target off the board", kStart, 0x1FFF},
  };
  for (const Case& c : cases) {
    // The refused move is the book's only one, so nothing else can be chosen in its place.
    const JosekiBook book = BookOf({{c.sfen, {{c.stored, 1}}}});
    EXPECT_EQ(Select(book, c.sfen, kAllSenkeiMask).result, 0) << c.what;
  }
  // The same drop one square lower gives check without mate and is played.
  const std::string sfen = "3lkl3/9/3GSG3/9/9/9/9/9/4K4 b P 1";
  // Same position and hand as the mate case, so the refusal there comes from the square and not
  // from the way the drop is encoded.
  const JosekiBook book = BookOf({{sfen, {{JosekiEncodeMove({0, 1, 5, 4, false, 0}), 1}}}});
  EXPECT_EQ(Select(book, sfen, kAllSenkeiMask).usi, "P*5d");
}

}  // namespace
