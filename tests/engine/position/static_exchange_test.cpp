// Exchange values, drop gains and the best capture, position by position.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/position/static_exchange.h"
#include "engine/position/value_tables.h"
#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

class Exchange : public testing::Test {
 protected:
  void TearDown() override {
    GamePhase = 0;
    SelectKingTables(1);
  }
};

struct SeeCase {
  const char* why;
  const char* sfen;  // the side to move starts the exchange
  int fromX, fromY, x, y;
  int expected;
  int firstGain;
};

// Values: gold 690 on the board and 765 as the first in hand, pawn 78 / 91,
// rook 830 / 1270, dragon 1200, bishop 820 / 1090, silver 620 / 680,
// promoted silver 690.
const SeeCase kPlainCases[] = {
    {"pawn takes an undefended gold", "4k4/9/9/9/4g4/4P4/9/9/4K4 b - 1", 5, 6, 5, 5, 690 + 765 - 78 + 78, 1455},
    {"rook takes a pawn that a gold defends: the recapture stands", "4k4/9/9/5g3/4p4/9/9/4R4/8K b - 1", 5, 8, 5, 5,
     169 - (830 + 1270), 169},
    {"the rook behind the pawn takes back through the x-ray", "8k/9/9/4p4/4s4/4P4/9/4R4/8K b - 1", 5, 6, 5, 5,
     620 + 680, 1300},
    {"a silver promotes by taking in the zone", "8k/9/4g4/4S4/9/9/9/9/8K b - 1", 5, 4, 5, 3, 690 + 765 - 620 + 690,
     1525},
    {"a rook in its zone counts as a dragon before it takes", "8k/9/4R4/9/9/4b4/9/9/8K b - 1", 5, 3, 5, 6, 820 + 1090,
     1910},
    {"the king's recapture that loses it is not played", "8k/9/4l4/4p4/4g4/4PK3/9/9/9 b - 1", 5, 6, 5, 5, 1455 - 169,
     1455},
    {"a king forced into a defended capture loses", "8k/9/9/4p4/4g4/5K3/9/9/9 b - 1", 4, 6, 5, 5, -1000000, 1455},
    // The gote silver on 5b is pinned to its king: along the line to the
    // pinning bishop it may take back; off the line (pinned on the file by
    // the rook) it is passed over, and so is the lance behind the pawn.
    {"a pinned silver takes along its pin line", "3k1l3/4sp3/5B3/5G3/9/9/9/9/K8 w - 1", 4, 2, 4, 3, 1910, 1910},
    {"a silver pinned off the target's line is passed over with the x-ray behind",
     "4kl3/4sp3/5B3/5G3/9/9/9/4R4/K8 w - 1", 4, 2, 4, 3, 1910 - 169, 1910},
};

TEST_F(Exchange, PlainValues) {
  for (const SeeCase& c : kPlainCases) {
    SCOPED_TRACE(c.why);
    const EnginePosition pos = PositionFromSfen(c.sfen);
    const int first = pos.ban[c.fromX][c.fromY];
    int gain = 0;
    EXPECT_EQ(See(pos, pos.teban, KindOf(pos.koma[pos.ban[c.x][c.y]].code), c.x, c.y, first, gain), c.expected);
    EXPECT_EQ(gain, c.firstGain);
  }
}

TEST_F(Exchange, KingAsTheFirstVictim) {
  const EnginePosition pos = PositionFromSfen("9/9/9/9/4k4/4P4/9/9/4K4 b - 1");
  int gain = 12345;
  EXPECT_EQ(See(pos, 0, OU, 5, 5, pos.ban[5][6], gain), 1000000);
  EXPECT_EQ(gain, 12345);
}

// In the endgame every value in the exchange is the one its square gives it
// relative to the kings: the pawn on 5d, the gold that takes it back.
TEST_F(Exchange, WeightedValuesFollowTheKings) {
  GamePhase = 2;
  SelectKingTables(2);
  const EnginePosition pos = PositionFromSfen("9/9/4g4/4p4/4P4/9/9/9/4K3k b - 1");
  const auto value = [&](int kind, int side, int x, int y) { return WeightedPieceValue(pos, kind, side, x, y); };
  const int first = value(FU, 1, 5, 4) + 91 - value(FU, 0, 5, 5) + value(FU, 0, 5, 4);
  const int recaptured = first - (value(FU, 0, 5, 4) + 91 - value(KI, 1, 5, 3) + value(KI, 1, 5, 4));
  ASSERT_NE(value(KI, 1, 5, 3), 690);
  int gain = 0;
  EXPECT_EQ(SeeWeighted(pos, 0, FU, 5, 4, pos.ban[5][5], gain), std::min(first, recaptured));
  EXPECT_EQ(gain, first);
  EXPECT_EQ(SeeForPhase(pos, 0, FU, 5, 4, pos.ban[5][5], gain), std::min(first, recaptured));
  GamePhase = 0;
  EXPECT_EQ(SeeForPhase(pos, 0, FU, 5, 4, pos.ban[5][5], gain), 169 - 169);
}

struct DropCase {
  const char* why;
  const char* sfen;
  int kind, x, y;
  int expected;
  int value;
};

const DropCase kDropCases[] = {
    {"a rook on sente's second rank is worth its hand value", "4k4/9/9/9/9/9/9/9/4K4 b R 1", HI, 1, 2, 0, 0},
    {"a bishop in the enemy camp gains 270", "4k4/9/9/9/9/9/9/9/4K4 b B 1", KA, 1, 3, 820 + 270 - 1090,
     820 + 270 - 1090},
    {"the second gold in hand is dropped at its own hand value", "4k4/9/9/9/9/9/9/9/4K4 b 2G 1", KI, 5, 5, 690 - 750,
     690 - 750},
    {"a gold dropped in front of an enemy pawn is taken", "4k4/9/9/4p4/9/9/9/9/4K4 b G 1", KI, 5, 5,
     690 - 765 - (690 + 765), 690 - 765},
    {"a defended gold is taken only when that pays", "4k4/9/9/4p4/9/4P4/9/9/4K4 b G 1", KI, 5, 5,
     690 - 765 - (1455 - 169), 690 - 765},
};

TEST_F(Exchange, DropGains) {
  for (const DropCase& c : kDropCases) {
    SCOPED_TRACE(c.why);
    const EnginePosition pos = PositionFromSfen(c.sfen);
    int value = 1;
    EXPECT_EQ(DropGain(pos, 0, c.kind, c.x, c.y, value), c.expected);
    EXPECT_EQ(value, c.value);
  }
}

// Two undefended gote golds, one pawn each in front of them: the capture on
// the lower file is kept among equals; a losing capture is no best capture.
TEST_F(Exchange, BestCaptureKeepsTheFirstOfEquals) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/1g5g1/1P5P1/9/9/9/4K4 b - 1");
  EngineMove best{};
  ASSERT_EQ(FindBestCapture(pos, best), 1);
  EXPECT_EQ(best.from_x, 2);
  EXPECT_EQ(best.to_x, 2);
  EXPECT_EQ(best.to_y, 4);
  EXPECT_EQ(best.naru, 0);
  EXPECT_EQ(best.his_koma, KI | kOwnerBit[1]);

  const EnginePosition losing = PositionFromSfen("4k4/9/9/5g3/4p4/9/9/4R4/8K b - 1");
  EngineMove untouched{};
  untouched.value = 7;
  EXPECT_EQ(FindBestCapture(losing, untouched), 0);
  EXPECT_EQ(untouched.value, 7);
}

TEST_F(Exchange, BestCapturePromotesInTheZone) {
  const EnginePosition pos = PositionFromSfen("4k4/9/4g4/4S4/9/9/9/9/4K4 b - 1");
  EngineMove best{};
  ASSERT_EQ(FindBestCapture(pos, best), 1);
  EXPECT_EQ(best.naru, 1);
  EXPECT_EQ(best.my_number, pos.ban[5][4]);
  EXPECT_EQ(best.his_Number, pos.ban[5][3]);
}

}  // namespace
