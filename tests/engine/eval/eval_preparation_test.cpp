// The evaluation's per-search tables: king-relative values by phase and
// corner, the king shelter and its cap on the king table, and the attacking
// silver's table by strategy.
#include "engine/eval/eval_preparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/position/piece_square_tables.h"
#include "engine/position/value_tables.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"

namespace {

using engine_test::PositionFromSfen;

class EvalPreparationTest : public testing::Test {
 protected:
  void SetUp() override { std::memset(PieceSquareTables, 0, sizeof PieceSquareTables); }
  void TearDown() override { SelectKingTables(1); }
};

bool SameTables(const KingValueTable& a, const KingValueTable& b) { return std::memcmp(a, b, sizeof a) == 0; }

TEST_F(EvalPreparationTest, AKingInItsCornerWidensItsOwnSidesTables) {
  PrepareKingTables(PositionFromSfen("4k4/9/9/9/9/9/9/9/8K b - 1"), 1);  // sente king on (1, 9)
  const KingValueTable& plain = OwnKingValue[0];
  const KingValueTable& wide = CurrentKingValues.own[0];
  for (int row = 0; row < kWeightRows; ++row) {
    for (int d = 0; d < kRankOffsets; ++d) {
      EXPECT_EQ(wide[row][d][0], plain[row][d][0]);
      for (int f = 1; f < kFileDistances; ++f) {
        // From the values before widening: one step, not a running maximum.
        ASSERT_EQ(wide[row][d][f], std::max(plain[row][d][f], plain[row][d][f - 1])) << row << " " << d << " " << f;
      }
    }
  }
  EXPECT_FALSE(SameTables(wide, plain));
  EXPECT_TRUE(SameTables(CurrentKingValues.own[1], plain)) << "the other side keeps its tables";
  EXPECT_TRUE(SameTables(CurrentKingValues.enemy, EnemyKingValue[0]));

  PrepareKingTables(PositionFromSfen("k8/9/9/9/9/9/9/9/4K4 b - 1"), 2);  // gote king on (9, 1)
  EXPECT_TRUE(SameTables(CurrentKingValues.own[0], OwnKingValue[1]));
  EXPECT_FALSE(SameTables(CurrentKingValues.own[1], OwnKingValue[1]));
  EXPECT_EQ(CurrentKingValues.near, Near[1]);

  PrepareKingTables(PositionFromSfen("4k4/9/9/9/9/9/9/8K/9 b - 1"), 1);  // (1, 8) is no corner
  EXPECT_TRUE(SameTables(CurrentKingValues.own[0], OwnKingValue[0]));
}

TEST_F(EvalPreparationTest, TheOpeningLeavesTheKingTablesAlone) {
  PrepareKingTables(PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b - 1"), 2);
  PrepareKingTables(PositionFromSfen("4k4/9/9/9/9/9/9/9/8K b - 1"), 0);
  EXPECT_EQ(CurrentKingValues.near, Near[1]);
  EXPECT_TRUE(SameTables(CurrentKingValues.own[0], OwnKingValue[1]));
}

TEST_F(EvalPreparationTest, KingShelter) {
  struct Case {
    const char* sfen;
    double score;
  };
  const Case cases[] = {
      // Off the board behind the king 1.9 + 1.25, the five empty squares the
      // king alone guards 0.5 + 1.0 + 0.9, less 5 in its own camp.
      {"4k4/9/9/9/9/9/9/9/4K4 b - 1", 0.55},
      // A gold beside it: 3 x 0.9 in place of the 0.45 of a guarded square,
      // and two more guarded squares.
      {"4k4/9/9/9/9/9/9/9/3GK4 b - 1", 0.55 - 0.45 + 2.7 + 0.5 * 0.85 + 0.5 * 0.8},
      // An enemy rook on rank 7 attacks (3, 7) to (7, 7): 0.8 + 2 x 0.8 + 2 x 0.7.
      {"4k4/9/9/9/9/9/r8/9/4K4 b - 1", 0.55 - 3.8},
      // Out of its camp, with no edge behind: the eight guarded squares, less
      // the three in front of the enemy king, four ranks ahead.
      {"4k4/9/9/9/9/4K4/9/9/9 b - 1", 1.5 + 0.9 + 1.2 - (0.68 + 2 * 0.65)},
      // In the enemy camp: 5 more, and the three rows beyond the edge.
      {"9/4K4/9/9/9/9/9/9/k8 b - 1", 5 + 1.5 + 0.9 + 1.2 + 0.5 * (3.18 + 3.49 + 3.8)},
  };
  for (const Case& c : cases) {
    const EnginePosition pos = PositionFromSfen(c.sfen);
    EXPECT_NEAR(KingShelterScore(pos), c.score, 1e-9) << c.sfen;
    EXPECT_NEAR(KingShelterScore(engine_test::ColourReversedTwin(pos)), c.score, 1e-9) << "the twin of " << c.sfen;
  }
}

// Endgame, with the side to move's king well sheltered: its table may rise
// by no more than 70 a rank in front of the king.
TEST_F(EvalPreparationTest, ASheltedKingIsKeptInItsShelter) {
  const char* anaguma = "4k4/9/9/9/9/2P6/PPSP5/LSG6/KNG6 b - 1";  // sente king on (9, 9)
  ASSERT_GT(KingShelterScore(PositionFromSfen(anaguma)), 16.0);
  auto& king = PieceSquareTables[0][PieceTableGroup[OU]];
  const auto fill = [&] {
    for (auto& file : king) std::fill(file, file + 9, 500);
    king[9 - 1][9 - 1] = 20;
  };
  fill();
  PrepareKingTables(PositionFromSfen(anaguma), 2);
  for (int x = 1; x <= 9; ++x) {
    EXPECT_EQ(king[x - 1][9 - 1], x == 9 ? 20 : 500) << "the king's own rank";
    EXPECT_EQ(king[x - 1][8 - 1], 20 + 70) << x;
    EXPECT_EQ(king[x - 1][3 - 1], 20 + 6 * 70) << x;
    EXPECT_EQ(king[x - 1][2 - 1], 500) << "the cap of 20 + 7 x 70 lies above";
  }
  fill();
  PrepareKingTables(PositionFromSfen(anaguma), 1);
  EXPECT_EQ(king[5 - 1][8 - 1], 500) << "the middle game keeps the table";
  fill();
  PrepareKingTables(PositionFromSfen("4k4/9/9/9/9/2P6/PPSP5/LSG6/KNG6 w - 1"), 2);
  EXPECT_EQ(king[5 - 1][8 - 1], 500) << "only the side to move";
}

TEST(MarkCastlePenalty, SparesTheBackRankWhenAsked) {
  MarkCastlePenalty(0, 1);
  MarkCastlePenalty(1, 1);
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      EXPECT_EQ(AttackingSilverTable[0][x][y] == -30, y != 9) << x << y;
      EXPECT_EQ(AttackingSilverTable[1][x][y] == -30, y != 1) << x << y;
    }
  }
  MarkCastlePenalty(0, 0);
  EXPECT_EQ(AttackingSilverTable[0][5][9], -30);
}

// The kings on squares no strategy rule names: (4, 9) and its turn (6, 1).
constexpr const char* kQuiet = "3k5/9/9/9/9/9/9/9/5K3 b - 1";

TEST(AttackingSilverTable, TheSourcesByPhaseAndStrategy) {
  struct Case {
    int phase, strategy;
    int column[9];  // second player, file 5, ranks 1-9
  };
  const Case cases[] = {
      {0, 0, {-50, -38, -30, -19, -5, 8, -3, -19, -35}},
      {1, 0, {-129, -109, -72, -39, -2, 33, 26, 14, -13}},
      {0, 7, {-50, -38, -29, -28, -25, 8, -3, -19, -35}},
      {1, 8, {-129, -109, -72, -39, -2, 33, 26, 14, -13}},
  };
  const EnginePosition pos = PositionFromSfen(kQuiet);
  for (const Case& c : cases) {
    const int strategies[2] = {c.strategy, c.strategy};
    PrepareEvalTables(pos, c.phase, strategies);
    for (int y = 1; y <= 9; ++y) {
      EXPECT_EQ(AttackingSilverTable[1][5][y], c.column[y - 1]) << c.phase << " " << c.strategy << " rank " << y;
      EXPECT_EQ(AttackingSilverTable[0][5][10 - y], c.column[y - 1]) << "the first player reads it turned";
    }
  }
}

TEST(AttackingSilverTable, StrategyRulesInTheSidesOwnFrame) {
  const int both1[2] = {1, 1};
  PrepareEvalTables(PositionFromSfen(kQuiet), 0, both1);
  const int32_t base = AttackingSilverSource[0][9 - 9][9 - 5];  // first player (9, 5), turned
  EXPECT_EQ(AttackingSilverTable[0][9][5], base - 12) << "strategy 1 leaves the left side";
  EXPECT_EQ(AttackingSilverTable[1][1][5], base - 12) << "the second player's left is the board's right";
  EXPECT_EQ(AttackingSilverTable[0][9][1], AttackingSilverSource[0][0][8]) << "rank 1 is left alone";

  // 矢倉 with the king still home: every rank but the back rank -30.
  PrepareEvalTables(PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b - 1"), 0, both1);
  EXPECT_EQ(AttackingSilverTable[0][3][8], -30);
  EXPECT_NE(AttackingSilverTable[0][3][9], -30);
  EXPECT_EQ(AttackingSilverTable[1][3][2], -30);
  EXPECT_NE(AttackingSilverTable[1][3][1], -30);

  // A ranging rook still on its home square: no attacking silver at all.
  const int ranging[2] = {3, 0};
  PrepareEvalTables(PositionFromSfen("3k5/9/9/9/9/9/9/7R1/5K3 b - 1"), 1, ranging);
  EXPECT_EQ(AttackingSilverTable[0][3][9], -30);
  EXPECT_NE(AttackingSilverTable[1][3][2], -30);

  // 2枚落上手 with the king home: the table is cleared.
  const int handicap[2] = {0, 12};
  PrepareEvalTables(PositionFromSfen("4k4/9/9/9/9/9/9/9/3K5 b - 1"), 0, handicap);
  for (int y = 1; y <= 9; ++y) EXPECT_EQ(AttackingSilverTable[1][7][y], 0);
}

}  // namespace
