/*
 * Checks the rules that adjust the piece-square tables to a position, a game phase and both sides'
 * strategies, and the smaller adjustment made for a single move during the search. Both write into
 * one global set of tables, so the fixtures zero it before each test, and many tests do so again
 * between cases. The comparison of a position with its colour-reversed twin instead loads the
 * stored tables before each tuning. A change made in the search is undone with RestorePstBlock,
 * which the last tests check along with the change itself.
 */
#include "engine/eval/senkei_tuning.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/eval/pst_tuner.h"
#include "engine/position/make_move.h"
#include "engine/position/piece_square_tables.h"
#include "platform/native_path.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"

namespace {

using engine_test::PositionFromSfen;

constexpr const char* kStart = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

// The work tables start at zero, so every cell shows what the rules did.
class TuningTest : public testing::Test {
 protected:
  void SetUp() override { std::memset(PieceSquareTables, 0, sizeof PieceSquareTables); }

  static void Tune(const std::string& sfen, int phase, int sente, int gote) {
    const int strategies[2] = {sente, gote};
    TunePstForSenkei(PositionFromSfen(sfen), phase, strategies);
  }
  // A cell on the board's own squares.
  static int32_t Cell(int side, int group, int x, int y) { return PieceSquareTables[side][group][x - 1][y - 1]; }
};

TEST_F(TuningTest, EndgameKingDoesNotWalkIntoACrowd) {
  // Three enemy golds two ranks in front of the side to move's king.
  const std::string crowded = "4k4/9/9/9/9/9/3ggg3/9/4K4 b - 1";
  // Gives the rule a nonzero value to start from. The cells expected below equal this 100 less 150
  // for each rank beyond rank 8: -50 on rank 7, -200 on rank 6 and -350 on rank 5. They are the
  // same on all nine files, not only on those where the golds stand.
  PieceSquareTables[0][kKingTable][8 - 1][8 - 1] = 100;  // the castle square (8, 8)
  Tune(crowded, 2, 0, 0);
  for (int x = 1; x <= 9; ++x) {
    EXPECT_EQ(Cell(0, kKingTable, x, 7), -50) << x;
    EXPECT_EQ(Cell(0, kKingTable, x, 6), -200) << x;
    EXPECT_EQ(Cell(0, kKingTable, x, 5), -350) << x;
    EXPECT_EQ(Cell(0, kKingTable, x, 8), x == 8 ? 100 : 0);
  }
  // The test framework runs SetUp once per test, so a second case in the same test has to clear
  // the tables itself; otherwise the values of the previous tuning would still be there.
  SetUp();
  Tune("4k4/9/9/9/9/9/3ggg3/9/4K4 w - 1", 2, 0, 0);
  EXPECT_EQ(Cell(0, kKingTable, 5, 7), 0) << "only the side to move";
  SetUp();
  Tune("4k4/9/9/9/9/9/3GGG3/9/4K4 b - 1", 2, 0, 0);
  EXPECT_EQ(Cell(0, kKingTable, 5, 7), 0) << "own pieces in front make it safe";
}

// The king's file decides whether an edge is treated: on file 5 neither is, on file 3 only file 1.
// The rule writes to both sides' pawn tables, lowering the king's own side and raising the
// opponent's.
TEST_F(TuningTest, EdgePawnOnTheKingsSide) {
  Tune("4k4/9/9/9/9/9/9/9/4K4 b - 1", 1, 0, 0);
  EXPECT_EQ(Cell(0, kPawnTable, 1, 8), 0);
  EXPECT_EQ(Cell(0, kPawnTable, 9, 8), 0);
  SetUp();
  Tune("4k4/9/9/9/9/9/9/9/6K2 b - 1", 1, 0, 0);
  EXPECT_EQ(Cell(0, kPawnTable, 1, 8), -140);
  EXPECT_EQ(Cell(1, kPawnTable, 1, 6), 40) << "the opponent's pawn facing the edge";
  EXPECT_EQ(Cell(0, kPawnTable, 9, 8), 0);
  SetUp();
  Tune("4k4/9/9/9/9/9/9/9/6K2 b - 1", 2, 0, 0);
  EXPECT_EQ(Cell(0, kPawnTable, 1, 8), 0) << "phase 2 has no such rule";
}

TEST_F(TuningTest, AgainstARangingRookTheFarCornerLosesItsWorth) {
  for (int phase : {0, 1}) {
    SetUp();
    // Strategy 3 belongs to the first player, yet the cells that change are in the second player's
    // tables. One side's strategy can thus alter the other side's values, which makes the order of
    // tuning matter.
    Tune(kStart, phase, 3, 0);
    // The second player's (1, 1) is the board's (9, 9).
    EXPECT_EQ(Cell(1, kGoldTable, 9, 9), -450) << phase;
    EXPECT_EQ(Cell(1, kSilverTable, 9, 9), -460) << phase;
  }
}

// Adding the same 15 on all 81 squares raises the worth of having the bishop without drawing it to
// any square in particular.
TEST_F(TuningTest, UndecidedKingHomeRaisesTheBishop) {
  for (int phase : {0, 1}) {
    SetUp();
    Tune("4k4/9/9/9/9/9/9/9/4K4 b - 1", phase, 0, 0);
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) ASSERT_EQ(Cell(0, kBishopTable, x, y), 15) << phase << " " << x << y;
    }
    SetUp();
    Tune("4k4/9/9/9/9/9/9/4K4/9 b - 1", phase, 0, 0);
    EXPECT_EQ(Cell(0, kBishopTable, 5, 5), 0) << "king on (5, 8)";
  }
}

TEST_F(TuningTest, UndecidedOpeningSetsKnightsAndLances) {
  Tune("4k4/9/9/9/9/9/9/9/4K4 b - 1", 0, 0, 0);
  EXPECT_EQ(Cell(0, kKnightTable, 2, 9), -79);
  EXPECT_EQ(Cell(0, kKnightTable, 1, 5), -135);
  EXPECT_EQ(Cell(0, kLanceTable, 9, 9), -110);
  SetUp();
  Tune("4k4/9/9/9/9/9/9/9/6K2 b - 1", 0, 0, 0);  // king on file 3: file 9 is the far edge
  // With the king on file 3 the far side counts double: the lance goes from -110 to -220, and the
  // knight's home square on file 8 gets -158, twice the -79 seen above on (2, 9) with the king in
  // the centre.
  EXPECT_EQ(Cell(0, kLanceTable, 9, 9), -220);
  EXPECT_EQ(Cell(0, kKnightTable, 8, 9), -158);
  EXPECT_EQ(Cell(0, kKnightTable, 4, 9), 0) << "the king's side keeps the file's value";
  EXPECT_EQ(Cell(0, kKnightTable, 4, 3), -279);
  EXPECT_EQ(Cell(0, kGoldTable, 7, 4), -12);
  EXPECT_EQ(Cell(0, kPawnTable, 3, 6), 10);
}

TEST_F(TuningTest, RookStandoffNeedsAnOpenEighthRank) {
  // The rooks stand on (7, 8) and (3, 6). The bonus goes to the square the first player's rook
  // already occupies, so it rewards staying there. A gold on (4, 8) lies between files 7 and 3 on
  // the eighth rank and cancels it.
  Tune("4k4/9/9/9/9/6r2/9/2R6/4K4 b - 1", 0, 3, 0);
  EXPECT_EQ(Cell(0, kRookTable, 7, 8), 200);
  SetUp();
  Tune("4k4/9/9/9/9/6r2/9/2R2G3/4K4 b - 1", 0, 3, 0);
  EXPECT_EQ(Cell(0, kRookTable, 7, 8), 0) << "a gold on (4, 8) blocks";
  SetUp();
  Tune("4k4/9/9/9/9/6r2/9/R8/4K4 b - 1", 0, 3, 0);
  EXPECT_EQ(Cell(0, kRookTable, 9, 8), 0) << "file 9 is not looked at";
  SetUp();
  Tune("4k4/9/9/9/9/6r2/9/2R6/4K4 b - 1", 1, 3, 0);
  EXPECT_EQ(Cell(0, kRookTable, 7, 8), 0) << "opening only";
}

TEST_F(TuningTest, RangingRookEdgeLanceLosesTwelveOnce) {
  Tune("4k4/9/9/9/9/9/9/3R5/L3K4 b - 1", 0, 3, 0);
  // The charge is on squares in front of the lance, so it makes advancing from (9, 9) cost 12. In
  // the second case the bishop on (2, 2) sees the lance along the empty diagonal, and the charge
  // is dropped.
  EXPECT_EQ(Cell(0, kLanceTable, 9, 8), -12);
  EXPECT_EQ(Cell(0, kLanceTable, 9, 7), -12);
  SetUp();
  Tune("4k4/7b1/9/9/9/9/9/3R5/L3K4 b - 1", 0, 3, 0);
  EXPECT_EQ(Cell(0, kLanceTable, 9, 8), 0) << "the opponent's bishop on (2, 2) faces the lance";
}

TEST_F(TuningTest, AnagumaKnightMovesTheKingsCorner) {
  Tune("4k4/9/9/9/9/9/2N6/9/4K4 b - 1", 0, 8, 0);
  // With the knight on (7, 7) the corner becomes 78 worse than the square beside it (-45 against
  // 33), which steers the king away from (9, 9).
  EXPECT_EQ(Cell(0, kKingTable, 9, 9), -45);
  EXPECT_EQ(Cell(0, kKingTable, 8, 9), 33);
}

// The second player's rules are the first player's turned by 180 degrees: a
// position and its colour-reversed twin are tuned alike, cell for cell. The
// sides are tuned first player first, and in the opening a side's rules that
// set a cell can overwrite what the other side's rules added to its tables;
// there both sides take the same strategy, so that the order cannot show.
TEST(SenkeiTuning, TheSecondPlayerIsTheFirstTurned) {
  const auto folder = InstallFolder();
  ASSERT_TRUE(folder);
  // The folder must be set before the first LoadSdb, which reads the stored tables for a phase and
  // a pair of strategies.
  SetSdbPath(*folder);
  const std::string starts[] = {kStart, "lnsgkgsn1/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"};
  int tuned = 0;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    const auto positions = engine_test::RandomGamePositions(starts[seed % 2], seed, 80);
    for (std::size_t i = 0; i < positions.size(); i += 7) {
      const EnginePosition& pos = positions[i];
      const EnginePosition twin = engine_test::ColourReversedTwin(pos);
      for (int phase = 0; phase < 3; ++phase) {
        for (int s = 0; s < 32; ++s) {
          const std::vector<std::pair<int, int>> pairs =
              phase == 0 ? std::vector<std::pair<int, int>>{{s, s}} : std::vector<std::pair<int, int>>{{s, 0}, {0, s}};
          for (const auto& [a, b] : pairs) {
            const int strategies[2] = {a, b};
            // The twin exchanges the two players, so their strategies change places as well.
            const int swapped[2] = {b, a};
            ASSERT_EQ(LoadSdb(phase, strategies), 0);
            TunePstForSenkei(pos, phase, strategies);
            int32_t tables[2][kPieceTableGroups][9][9];
            // Kept as a copy because the next LoadSdb writes over the same global tables.
            std::memcpy(tables, PieceSquareTables, sizeof tables);
            ASSERT_EQ(LoadSdb(phase, swapped), 0);
            TunePstForSenkei(twin, phase, swapped);
            for (int side = 0; side < 2; ++side) {
              for (int g = 0; g < kPieceTableGroups; ++g) {
                for (int x = 0; x < 9; ++x) {
                  for (int y = 0; y < 9; ++y) {
                    // Indices start at 0, so turning by 180 degrees is 8 - x and 8 - y: square (1,
                    // 2), stored at [0][1], is compared with square (9, 8), stored at [8][7], in
                    // the other side's tables.
                    ASSERT_EQ(tables[side][g][x][y], PieceSquareTables[1 - side][g][8 - x][8 - y])
                        << "position " << i << " of game " << seed << ", phase " << phase << ", strategies " << a << "/"
                        << b << ", side " << side << ", group " << g << ", square " << x + 1 << y + 1;
                  }
                }
              }
            }
            ++tuned;
          }
        }
      }
    }
  }
  // Each position contributes 32 pairs in phase 0 and 64 in each of the other two phases, 160 in
  // all, so the bound is passed from the seventh position on. It guards against a loop that
  // compares next to nothing.
  EXPECT_GT(tuned, 1000);
}

class RootTuningTest : public testing::Test {
 protected:
  void SetUp() override { std::memset(PieceSquareTables, 0, sizeof PieceSquareTables); }

  // Makes the legal move from (fx, fy) to (tx, ty) and returns it.
  static EngineMove Play(EnginePosition& pos, int fx, int fy, int tx, int ty) {
    // The first legal move with these squares is taken, so where both promoting and not promoting
    // are legal the generation order decides. If none matches, the failure is recorded but the
    // test goes on with an empty move.
    for (const EngineMove& m : engine_test::LegalMoves(pos)) {
      if (m.from_x == fx && m.from_y == fy && m.to_x == tx && m.to_y == ty) {
        MakeMove(pos, m, false);
        return m;
      }
    }
    ADD_FAILURE() << "no move " << fx << fy << tx << ty;
    return {};
  }
};

TEST_F(RootTuningTest, RookLeavingHomeGivesTheCastleBackForThatMoveOnly) {
  EnginePosition pos = PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  PieceSquareTables[0][kGoldTable][3 - 1][8 - 1] = -40;
  const EngineMove swing = Play(pos, 2, 8, 5, 8);
  // The move is already on the board when the rules look at it. A return of 1 tells the caller
  // that the tables were changed and must be restored; here the gold's cell gains 50, from -40 to
  // 10, and the king's goes from 0 to 50.
  EXPECT_EQ(TunePstInSearch(pos, swing, 0, 6), 1);
  EXPECT_EQ(PieceSquareTables[0][kGoldTable][3 - 1][8 - 1], 10);
  EXPECT_EQ(PieceSquareTables[0][kKingTable][4 - 1][8 - 1], 50);
  RestorePstBlock(0);
  EXPECT_EQ(PieceSquareTables[0][kGoldTable][3 - 1][8 - 1], -40);
  EXPECT_EQ(PieceSquareTables[0][kKingTable][4 - 1][8 - 1], 0);
}

TEST_F(RootTuningTest, AMoveNoRuleNamesChangesAndSavesNothing) {
  EnginePosition pos = PositionFromSfen(kStart);
  PieceSquareTables[0][kPawnTable][0][0] = 7;
  // The save holds 7 while the live cell moves on to 8. Had the call below saved again, the
  // restore would bring back 8; getting 7 shows that a return of 0 leaves the save buffer alone.
  SavePstBlock(0);
  PieceSquareTables[0][kPawnTable][0][0] = 8;
  const EngineMove push = Play(pos, 7, 7, 7, 6);
  EXPECT_EQ(TunePstInSearch(pos, push, 0, 6), 0);
  RestorePstBlock(0);
  EXPECT_EQ(PieceSquareTables[0][kPawnTable][0][0], 7) << "the save buffer still holds the earlier save";
}

TEST_F(RootTuningTest, TheSecondPlayersMovesReadItsOwnFrame) {
  // 四間飛車 of the second player: its rook from its (2, 8), the board's (8, 2).
  EnginePosition pos = PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1");
  // Tables are indexed by the board's squares for both sides, so the second player's (3, 8) is
  // written as (10 - 3, 10 - 8) = (7, 2). The rule adds 35 there, from -40 to -5.
  PieceSquareTables[1][kGoldTable][7 - 1][2 - 1] = -40;  // its (3, 8)
  const EngineMove swing = Play(pos, 8, 2, 4, 2);
  EXPECT_EQ(TunePstInSearch(pos, swing, 0, 3), 1);
  EXPECT_EQ(PieceSquareTables[1][kGoldTable][7 - 1][2 - 1], -5);
  EXPECT_EQ(PieceSquareTables[0][kGoldTable][7 - 1][2 - 1], 0) << "the first player's tables stay";
}

}  // namespace
