// The value tables: the fixed king-relative rows come out of the generated
// tables exactly, and the weighted value reads them from both sides' frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/position/value_tables.h"

namespace {

constexpr int kMid = 0, kEnd = 1;  // table index: phase - 1
constexpr int kGoldRow = 0, kLanceRow = 3, kPawnRow = 4, kHorseRow = 5;

struct FixedRow {
  int phase;  // table index
  bool own;
  int row;
  int offset;
  std::array<int, 9> values;
};

const FixedRow kFixedRows[] = {
    {kMid, true, kGoldRow, 0, {775, 775, 772, 770, 750, 690, 640, 580, 562}},
    {kMid, true, kGoldRow, -8, {400, 399, 398, 397, 396, 395, 394, 393, 392}},
    {kMid, true, kGoldRow, 8, {562, 562, 561, 560, 559, 558, 557, 556, 555}},
    {kEnd, true, kGoldRow, 0, {770, 770, 745, 705, 555, 373, 204, 174, 164}},
    {kEnd, false, kGoldRow, -2, {1100, 1030, 880, 670, 377, 140, 100, 99, 98}},
    {kEnd, false, kGoldRow, -1, {1000, 965, 865, 605, 365, 130, 100, 99, 98}},
    {kEnd, false, kGoldRow, 8, {97, 96, 95, 94, 93, 92, 91, 90, 89}},
    {kMid, true, kPawnRow, -1, {98, 98, 90, 69, 38, 15, 3, 3, 3}},
    {kEnd, false, kPawnRow, -1, {182, 162, 87, 58, 12, 4, 2, 2, 2}},
    {kEnd, false, kLanceRow, -1, {20, 20, 10, 0, 0, 0, 0, 0, 0}},
};

const KingValueTable& Table(int phase, bool own) { return own ? OwnKingValue[phase] : EnemyKingValue[phase]; }

TEST(KingValueTables, ReproduceEveryFixedRow) {
  for (const FixedRow& r : kFixedRows) {
    SCOPED_TRACE(testing::Message() << "phase " << r.phase + 1 << (r.own ? " own" : " enemy") << " row " << r.row
                                    << " offset " << r.offset);
    for (int f = 0; f < kFileDistances; ++f) EXPECT_EQ(Table(r.phase, r.own)[r.row][r.offset + 8][f], r.values[f]);
  }
}

TEST(KingValueTables, FixedLanceTables) {
  for (int o = -8; o <= 8; ++o) {
    for (int f = 0; f < kFileDistances; ++f) {
      EXPECT_EQ(EnemyKingValue[kMid][kLanceRow][o + 8][f], 20);
      if (o >= 0) {
        EXPECT_EQ(EnemyKingValue[kEnd][kLanceRow][o + 8][f], 0) << o << " " << f;
      }
    }
  }
}

// The middle-game horse: 1130 away from the king, rising to 1230 two ranks in
// front of it and two files off.
TEST(KingValueTables, MiddleGameHorsePeak) {
  for (const bool own : {true, false}) {
    const auto& horse = Table(kMid, own)[kHorseRow];
    int best = 0;
    for (int o = -8; o <= 8; ++o) {
      for (int f = 0; f < kFileDistances; ++f) {
        EXPECT_GE(horse[o + 8][f], 1130);
        best = std::max(best, horse[o + 8][f]);
        if (o <= -6 || o >= 2 || f == 8) {
          EXPECT_EQ(horse[o + 8][f], 1130) << o << " " << f;
        }
      }
    }
    EXPECT_EQ(best, 1230);
    EXPECT_EQ(horse[-2 + 8][2], 1230);
  }
}

class WeightedValue : public testing::Test {
 protected:
  void TearDown() override {
    GamePhase = 0;
    SelectKingTables(1);
  }
  static PieceEntry King(int x, int y) { return {static_cast<int8_t>(x), static_cast<int8_t>(y), OU}; }
};

TEST_F(WeightedValue, OpeningAndRowlessKindsArePlainValues) {
  GamePhase = 0;
  EXPECT_EQ(WeightedPieceValue(KI, 0, 4, 9, King(5, 9), King(5, 1)), 690);
  GamePhase = 2;
  SelectKingTables(2);
  EXPECT_EQ(WeightedPieceValue(HI, 0, 4, 9, King(5, 9), King(5, 1)), 830);
  EXPECT_EQ(WeightedPieceValue(RY, 1, 4, 2, King(5, 1), King(5, 9)), 1200);
}

// A first-player gold on 4九 beside its king on 5九: file class 3 keeps 99% of
// the fixed 775; its attack value against a king on 5一 is far lower.
TEST_F(WeightedValue, DefenceBesideTheKing) {
  GamePhase = 1;
  SelectKingTables(1);
  EXPECT_EQ(WeightedPieceValue(KI, 0, 4, 9, King(5, 9), King(5, 1)), 767);
  // The second player's gold on the square turned by 180 degrees is worth the same.
  EXPECT_EQ(WeightedPieceValue(KI, 1, 6, 1, King(5, 1), King(5, 9)), 767);
  // Promoted minor pieces are gold-like.
  EXPECT_EQ(WeightedPieceValue(TO, 0, 4, 9, King(5, 9), King(5, 1)), 767);
}

// Endgame gold two ranks short of the enemy king on its file: the fixed 1100.
TEST_F(WeightedValue, AttackShortOfTheEnemyKing) {
  GamePhase = 2;
  SelectKingTables(2);
  EXPECT_EQ(WeightedPieceValue(KI, 0, 5, 3, King(9, 9), King(5, 1)), 1100);
  EXPECT_EQ(WeightedPieceValue(KI, 1, 5, 7, King(1, 1), King(5, 9)), 1100);
}

// Mate problems leave a king off the board: its term is left out, and with
// no king at all the plain value stands.
TEST_F(WeightedValue, MissingKingsLendNoValue) {
  GamePhase = 2;
  SelectKingTables(2);
  const PieceEntry offBoard = {-1, 0, OU};
  EXPECT_EQ(WeightedPieceValue(KI, 0, 5, 3, offBoard, King(5, 1)), 1100);
  EXPECT_EQ(WeightedPieceValue(KI, 1, 4, 1, King(5, 1), offBoard), 770 * 95 / 100);
  EXPECT_EQ(WeightedPieceValue(KI, 0, 5, 3, offBoard, offBoard), 690);
}

TEST_F(WeightedValue, ReadsTheCurrentTables) {
  GamePhase = 1;
  SelectKingTables(2);
  EXPECT_EQ(WeightedPieceValue(KI, 0, 5, 3, King(9, 9), King(5, 1)), 1100);
  CurrentKingValues.enemy[kGoldRow][-2 + 8][0] = 1234;
  EXPECT_EQ(WeightedPieceValue(KI, 0, 5, 3, King(9, 9), King(5, 1)), 1234);
  SelectKingTables(1);
  EXPECT_LT(WeightedPieceValue(KI, 0, 5, 3, King(9, 9), King(5, 1)), 1100);
}

}  // namespace
