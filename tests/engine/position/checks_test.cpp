// Tags, pins and the guards of the check and evasion generators, position by position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/position/checks.h"
#include "engine/position/evasions.h"
#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

struct Listed {
  int fromX, fromY, toX, toY, naru;
  int16_t tag;
};

std::vector<Listed> ListOf(const EngineMove* head) {
  std::vector<Listed> moves;
  for (const EngineMove* m = head; m; m = m->next)
    moves.push_back({m->from_x, m->from_y, m->to_x, m->to_y, m->naru, m->value});
  return moves;
}

class Generated {
 public:
  enum Kind { kChecks, kEvasions, kCheckingEvasions };
  Generated(const EnginePosition& pos, Kind kind) : area_(1024) {
    int count = 0;
    const EngineMove* head = kind == kChecks     ? GenOute(pos, count, area_)
                             : kind == kEvasions ? GenEvasions(pos, count, area_)
                                                 : GenOuteEvasions(pos, count, area_);
    moves = ListOf(head);
    EXPECT_EQ(static_cast<size_t>(count), moves.size());
  }

  // The tags of the records of one move, promoting first; empty when absent.
  std::vector<int> Tags(int fromX, int fromY, int toX, int toY) const {
    std::vector<int> tags;
    for (int naru = 1; naru >= 0; --naru) {
      for (const Listed& m : moves) {
        if (m.fromX == fromX && m.fromY == fromY && m.toX == toX && m.toY == toY && m.naru == naru)
          tags.push_back(m.tag);
      }
    }
    return tags;
  }

  std::vector<Listed> moves;

 private:
  std::vector<EngineMove> area_;
};

using Tags = std::vector<int>;

TEST(GenOute, SilverStepIntoContactWithAndWithoutPromotion) {
  const EnginePosition pos = PositionFromSfen("4k4/9/4S4/9/9/9/9/9/4K4 b - 1");
  EXPECT_EQ(Generated(pos, Generated::kChecks).Tags(5, 3, 5, 2), (Tags{0x21, 0x21}));
}

// The rook on 4五 stands between the king on 5四 and the bishop on 1八,
// outside the zone: its step next to the king checks twice over, in one
// record; off the king's lines it only uncovers the bishop, 4 cells away.
TEST(GenOute, DirectAndDiscoveredCheckInOneRecord) {
  const EnginePosition pos = PositionFromSfen("9/9/9/4k4/5R3/9/9/8B/K8 b - 1");
  const Generated checks(pos, Generated::kChecks);
  EXPECT_EQ(checks.Tags(4, 5, 4, 4), (Tags{0xC1}));
  EXPECT_EQ(checks.Tags(4, 5, 5, 5), (Tags{0xC1}));
  EXPECT_EQ(checks.Tags(4, 5, 4, 6), (Tags{0x43}));
  EXPECT_EQ(checks.Tags(4, 5, 3, 5), (Tags{0x43}));
}

TEST(GenOute, DropTagsByDistance) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/K8 b R 1");
  const Generated checks(pos, Generated::kChecks);
  EXPECT_EQ(checks.Tags(0, 0, 5, 4), (Tags{0x0A}));
  EXPECT_EQ(checks.Tags(0, 0, 5, 3), (Tags{1}));
  EXPECT_EQ(checks.Tags(0, 0, 5, 2), (Tags{1}));
  EXPECT_EQ(checks.Tags(0, 0, 5, 9), (Tags{0x0F}));
}

// The rook on 3三 uncovers the bishop's check on 1一 but is pinned on its
// file by the lance on 3一: it may move along the file only, never along its
// rank (to 1三 it would even check directly).
TEST(GenOute, PinnedBlockerMovesOnlyAlongItsPin) {
  const EnginePosition pos = PositionFromSfen("6l1k/9/6R2/9/4B4/9/9/9/6K2 b - 1");
  const Generated checks(pos, Generated::kChecks);
  ASSERT_FALSE(checks.moves.empty());
  for (const Listed& m : checks.moves) {
    EXPECT_EQ(m.fromX, 3);
    EXPECT_EQ(m.toX, 3) << "the rook left its pin for " << m.toX << m.toY;
  }
  EXPECT_EQ(checks.Tags(3, 3, 3, 1), (Tags{0xE1, 0xE1}));
  EXPECT_EQ(checks.Tags(3, 3, 3, 8), (Tags{0x63, 0x63}));
}

// In check itself, a side may only check with a move that answers its own
// check: the gold drop on 5二 checks but leaves the rook's check standing.
TEST(GenOute, InCheckOnlyCheckingEvasions) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/r3K4 b G 1");
  const Generated checks(pos, Generated::kChecks);
  EXPECT_TRUE(checks.Tags(0, 0, 5, 2).empty());
  for (const Listed& m : checks.moves) EXPECT_NE(m.tag, 0);
}

TEST(GenOute, NoEnemyKingNoChecks) {
  const EnginePosition pos = PositionFromSfen("7nl/5Psk1/6ppp/9/9/9/9/9/9 w GS2r2b3g2s3n3l14p 1");
  EXPECT_TRUE(Generated(pos, Generated::kChecks).moves.empty());
  EngineMove drop{};
  drop.to_x = 5, drop.to_y = 5, drop.my_koma = KI | kOwnerBit[1];
  EXPECT_EQ(IsOuteMove(pos, drop), 0);
}

// A rook on 5一 and a horse on 1九 both check the king on 5五: only king
// steps answer. Boxed in by its silvers, with a bishop on 7七 for the horse,
// the king has no answer even though a gold could be dropped on 6六.
TEST(GenEvasions, DoubleCheckLeavesKingStepsOnly) {
  const EnginePosition open = PositionFromSfen("4r4/9/9/9/4K4/9/9/9/k7+b b G 1");
  const Generated evasions(open, Generated::kEvasions);
  ASSERT_FALSE(evasions.moves.empty());
  for (const Listed& m : evasions.moves) {
    EXPECT_EQ(m.fromX, 5);
    EXPECT_EQ(m.fromY, 5);
    EXPECT_EQ(m.tag, 1);
  }
  const EnginePosition boxedIn = PositionFromSfen("k3r4/9/9/3S5/3SKS3/5S3/2b6/9/9 b G 1");
  EXPECT_TRUE(Generated(boxedIn, Generated::kEvasions).moves.empty());
  EXPECT_EQ(HasEvasion(boxedIn), 0);
}

// The gold on 5八 is pinned by the rook on 5一; the knight on 4七 checks. The
// gold could take it, but only by leaving the pin.
TEST(GenEvasions, PinnedGoldDoesNotTakeTheChecker) {
  const EnginePosition pos = PositionFromSfen("k3r4/9/9/9/9/9/5n3/4G4/4K4 b - 1");
  const Generated evasions(pos, Generated::kEvasions);
  EXPECT_TRUE(evasions.Tags(5, 8, 4, 7).empty());
  EXPECT_FALSE(evasions.Tags(5, 9, 4, 9).empty());
}

TEST(GenEvasions, TagsOfCapturesStepsAndInterpositions) {
  // The rook on 5三 checks from four cells; a silver on 4四 can take it
  // (promoting or not), a gold on 6七 can step between, pawns can be dropped.
  const EnginePosition pos = PositionFromSfen("k8/9/4r4/5S3/9/9/3G5/9/4K4 b P 1");
  const Generated evasions(pos, Generated::kEvasions);
  EXPECT_EQ(evasions.Tags(4, 4, 5, 3), (Tags{0x22, 0x22}));
  EXPECT_EQ(evasions.Tags(5, 9, 4, 9), (Tags{1}));
  EXPECT_EQ(evasions.Tags(0, 0, 5, 8), (Tags{0x08}));
  EXPECT_EQ(evasions.Tags(0, 0, 5, 4), (Tags{0x0C}));
  EXPECT_EQ(evasions.Tags(6, 7, 5, 7), (Tags{0x11}));
  EXPECT_EQ(evasions.Tags(4, 4, 5, 5), (Tags{0x13}));
}

// Of the silver's pair of captures on 5三 only the promoted one checks the
// king on 4三: it keeps its tag without the pair bit.
TEST(GenOuteEvasions, PairBitLeftOnlyOnKeptPairs) {
  const EnginePosition pos = PositionFromSfen("9/9/4rk3/3S5/9/9/9/9/4K4 b - 1");
  const Generated checking(pos, Generated::kCheckingEvasions);
  EXPECT_EQ(checking.Tags(6, 4, 5, 3), (Tags{1}));
  EXPECT_EQ(checking.moves.size(), 1u);
}

TEST(Evasions, KinglessSideHasNoEvasionsAndIsNeverMated) {
  const EnginePosition pos = PositionFromSfen("7nl/5Psk1/6ppp/9/9/9/9/9/9 b GS2r2b3g2s3n3l14p 1");
  EXPECT_TRUE(Generated(pos, Generated::kEvasions).moves.empty());
  EXPECT_EQ(HasEvasion(pos), 1);
}

TEST(Pins, DirectionAndLineOfThePin) {
  // Sente's gold on 5八 stands between its king and gote's rook, the silver
  // on 3七 between the king and gote's bishop.
  const EnginePosition pos = PositionFromSfen("k3r4/9/9/9/8b/9/6S2/4G4/4K4 b - 1");
  const int gold = pos.ban[5][8], silver = pos.ban[3][7];
  EXPECT_EQ(GetPinDirection(pos, 1, 5, 9, 5, 8, gold), 3);  // toward rank 1
  EXPECT_EQ(PinDirectionOf(pos, gold), 3);
  EXPECT_EQ(PinDirectionOf(pos, silver), 7);                   // toward 1一
  EXPECT_EQ(GetPinDirection(pos, 1, 5, 9, 4, 7, silver), -1);  // not on a line through the silver
  EXPECT_EQ(GetPinDirection(pos, 1, -1, 0, 5, 8, gold), -1);   // no king
  EXPECT_TRUE(StaysOnLine(3, 5, 8, 5, 2));
  EXPECT_TRUE(StaysOnLine(3, 5, 8, 5, 9));
  EXPECT_FALSE(StaysOnLine(3, 5, 8, 4, 7));
  EXPECT_FALSE(StaysOnLine(3, 5, 8, 4, 6));  // a knight's jump keeps to no line
  EXPECT_TRUE(StaysOnLine(-1, 5, 8, 4, 6));
}

}  // namespace
