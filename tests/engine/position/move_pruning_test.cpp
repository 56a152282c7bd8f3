// The pruning test of the plain generator, rule by rule, and the legality
// filter that applies it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/move_pruning.h"
#include "engine/position/move_records.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/value_tables.h"
#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

// The piece-square tables and GamePhase are globals that every test in the process shares, so the
// fixture brackets each test with a known state.
class Pruning : public testing::Test {
 protected:
  // With every cell zero, no square is worth more than another, so a row of kCases is decided by
  // the board, the hand and the depth, not by table values left over from elsewhere.
  void SetUp() override { std::memset(PieceSquareTables, 0, sizeof PieceSquareTables); }
  void TearDown() override {
    std::memset(PieceSquareTables, 0, sizeof PieceSquareTables);
    // SetUp does not reset GamePhase, so a test that raises it relies on this line to give the
    // next one the opening phase again.
    GamePhase = 0;
  }
};

// One position, one sente move in it and the verdict expected at one depth. Rows whose text starts
// with "..." repeat the rule above them with one thing changed, so their order matters to the
// reader.
struct PruneCase {
  const char* why;
  const char* sfen;  // sente to move
  int fromX, fromY;  // fromX 0: a drop of kind fromY
  int toX, toY;
  // The limit differs by rule: a rook step in front of a pawn is pruned at 4 and kept at 3, a rook
  // drop onto an attacked square is pruned at 3 and kept at 2, and a quiet lance step is pruned
  // even at 0.
  int depth;
  int expected;
};

// In the first row the gote pawn stands on (5, 4) and the rook goes from (1, 5) to (5, 5), the
// cell that the pawn attacks.
const PruneCase kCases[] = {
    // Rooks and bishops stepping in front of an enemy pawn.
    {"a rook in front of an enemy pawn", "k8/9/9/4p4/8R/9/9/9/K8 b - 1", 1, 5, 5, 5, 4, 1},
    {"... is kept when little depth is left", "k8/9/9/4p4/8R/9/9/9/K8 b - 1", 1, 5, 5, 5, 3, 0},
    {"... and when a bishop on another file and rank covers the pawn", "k8/9/9/4p4/8R/2B6/9/9/K8 b - 1", 1, 5, 5, 5, 4,
     0},
    {"... or a rook on the pawn's rank", "k8/9/9/4p3R/8R/9/9/9/K8 b - 1", 1, 5, 5, 5, 4, 0},
    {"a rook in front of an own pawn", "k8/9/9/4P4/8R/9/9/9/K8 b - 1", 1, 5, 5, 5, 4, 0},
    // Lances leaving an unattacked square quietly.
    {"a quiet lance step from an unattacked square", "k8/9/9/9/9/9/9/9/K7L b - 1", 1, 9, 1, 8, 0, 1},
    {"a lance that is attacked moves", "k7r/9/9/9/9/9/9/9/K7L b - 1", 1, 9, 1, 8, 0, 0},
    {"a lance that captures", "k8/9/9/9/8p/9/9/9/K7L b - 1", 1, 9, 1, 5, 0, 0},
    {"other pieces are not pruned", "k8/9/9/9/9/9/9/9/K6G1 b - 1", 2, 9, 2, 8, 9, 0},
    // Rook drops.
    {"a rook dropped undefended where it is attacked", "k8/9/9/5g3/9/9/9/9/K8 b R 1", 0, HI, 5, 5, 3, 1},
    {"... kept with little depth left", "k8/9/9/5g3/9/9/9/9/K8 b R 1", 0, HI, 5, 5, 2, 0},
    {"a rook dropped in front of an enemy pawn", "k8/9/9/4p4/9/9/9/9/K8 b R 1", 0, HI, 5, 5, 3, 1},
    {"a rook dropped in its own half", "k8/9/9/9/9/9/9/9/K8 b R 1", 0, HI, 5, 5, 4, 1},
    {"... kept at depth 3", "k8/9/9/9/9/9/9/9/K8 b R 1", 0, HI, 5, 5, 3, 0},
    {"a rook dropped in the enemy camp", "k8/9/9/9/9/9/9/9/K8 b R 1", 0, HI, 5, 2, 4, 0},
    // Bishop drops.
    {"a bishop whose diagonals all run into the border", "4k4/9/9/9/9/9/9/9/4K4 b B 1", 0, KA, 5, 5, 3, 1},
    {"... kept with little depth left", "4k4/9/9/9/9/9/9/9/4K4 b B 1", 0, KA, 5, 5, 2, 0},
    {"a bishop reaching an enemy pawn", "4k4/7p1/9/9/9/9/9/9/4K4 b B 1", 0, KA, 5, 5, 3, 0},
    {"a bishop reaching only an unattacked own pawn", "4k4/7P1/9/9/9/9/9/9/4K4 b B 1", 0, KA, 5, 5, 3, 1},
    {"a bishop dropped in the enemy camp", "4k4/9/9/9/9/9/9/9/4K4 b B 1", 0, KA, 5, 3, 9, 0},
    // Gold and silver drops (opening values: gold 690 against 765 in hand).
    {"an undefended gold dropped in front of an enemy pawn", "k8/9/9/4p4/9/9/9/9/K8 b G 1", 0, KI, 5, 5, 3, 1},
    {"a gold dropped where it reaches nothing", "k8/9/9/9/9/9/9/9/K8 b G 1", 0, KI, 1, 5, 4, 1},
    {"... kept at depth 3", "k8/9/9/9/9/9/9/9/K8 b G 1", 0, KI, 1, 5, 3, 0},
    {"a gold that reaches an enemy piece", "k8/9/9/8s/9/9/9/9/K8 b G 1", 0, KI, 1, 5, 4, 0},
    {"a gold that guards an attacked own piece", "k8/9/9/8s/8P/9/9/9/K8 b G 1", 0, KI, 1, 6, 4, 0},
    {"a silver backed by an own pawn in the enemy camp", "k8/4p4/9/4P4/9/9/9/9/K8 b S 1", 0, GI, 5, 3, 4, 0},
    {"a silver backed by an own pawn outside the camp", "k8/9/9/4p4/9/4P4/9/9/K8 b S 1", 0, GI, 5, 5, 4, 1},
    // Lance drops.
    {"a lance on the second rank with a pawn in hand", "k8/9/9/9/9/9/9/9/K8 b LP 1", 0, KY, 5, 2, 0, 1},
    {"... where the pawn could not go", "k8/9/9/9/9/9/4P4/9/K8 b LP 1", 0, KY, 5, 2, 0, 0},
    {"... where the pawn checks and the king escapes", "7nk/9/9/7N1/9/9/9/9/K8 b LP 1", 0, KY, 1, 2, 0, 1},
    {"... where the pawn drop would mate", "7nk/7l1/9/7N1/9/9/9/9/K8 b LP 1", 0, KY, 1, 2, 0, 0},
    {"a lance with an empty, unattacked cell behind it", "k8/9/9/9/9/9/9/9/K8 b L 1", 0, KY, 5, 5, 3, 1},
    {"... kept with little depth left", "k8/9/9/9/9/9/9/9/K8 b L 1", 0, KY, 5, 5, 2, 0},
    {"a lance with an own piece behind it", "k8/9/9/9/9/4P4/9/9/K8 b L 1", 0, KY, 5, 5, 3, 0},
    {"a lance whose back the enemy attacks", "k8/9/9/9/9/9/9/9/K3r4 b L 1", 0, KY, 5, 5, 3, 0},
    // Knights and pawns.
    {"a knight drop", "k8/9/9/9/9/9/9/9/K8 b N 1", 0, KE, 5, 5, 9, 0},
    {"a pawn drop", "k8/9/9/4p4/9/9/9/9/K8 b P 1", 0, FU, 5, 5, 9, 0},
};

// Board moves take the piece number from ban, so a row must name an occupied square. Drops pass
// fromY on as the piece kind and use the side to move.
EngineMove MoveOf(const EnginePosition& pos, const PruneCase& c) {
  if (c.fromX == 0) return DropRecord(pos, pos.teban, c.fromY, c.toX, c.toY, 0);
  return BoardMoveRecord(pos, pos.ban[c.fromX][c.fromY], c.toX, c.toY, 0, 0);
}

TEST_F(Pruning, RuleByRule) {
  for (const PruneCase& c : kCases) {
    // All rows run in one test, so the trace is what names the failing one.
    SCOPED_TRACE(c.why);
    const EnginePosition pos = PositionFromSfen(c.sfen);
    EXPECT_EQ(IsPrunedMove(pos, MoveOf(pos, c), c.depth), c.expected);
  }
}

// The rook step from (1, 5) to (5, 5) is one that RuleByRule expects to be pruned at depth 4, so
// only the table values can save it here.
TEST_F(Pruning, MovesTheTablesFavourAreKept) {
  const EnginePosition pos = PositionFromSfen("k8/9/9/4p4/8R/9/9/9/K8 b - 1");
  const EngineMove rook = BoardMoveRecord(pos, pos.ban[1][5], 5, 5, 0, 0);
  // Table indices are x - 1 and y - 1, so [4][4] is the target (5, 5). It now scores 1 against 0
  // on the square the rook leaves, and the move is kept even at depth 9.
  PieceSquareTables[0][PieceTableGroup[HI]][4][4] = 1;
  EXPECT_EQ(IsPrunedMove(pos, rook, 9), 0);
  // [0][4] is the origin (1, 5). At 1 against 1 the gain is zero, and a tie does not protect the
  // move.
  PieceSquareTables[0][PieceTableGroup[HI]][0][4] = 1;  // as good where it stands: no longer favoured
  EXPECT_EQ(IsPrunedMove(pos, rook, 9), 1);
}

// In later phases a gold's drop value is its place by the kings: next to the
// enemy king it is worth more than in hand.
TEST_F(Pruning, GoldDropValuedByTheKingsAfterTheOpening) {
  // The drop square (5, 7) lies two ranks below the gote king on (5, 5), far from the sente king
  // on (9, 9).
  const EnginePosition pos = PositionFromSfen("9/9/9/9/4k4/9/9/9/K8 b G 1");
  const EngineMove drop = DropRecord(pos, 0, KI, 5, 7, 0);
  EXPECT_EQ(IsPrunedMove(pos, drop, 4), 1);
  GamePhase = 2;
  // The phase number and the selected king tables are separate state, so the test sets both before
  // it asks again about the same drop.
  SelectKingTables(2);
  EXPECT_EQ(IsPrunedMove(pos, drop, 4), 0);
  // TearDown resets GamePhase but not this selection, so the test has to change it back itself.
  SelectKingTables(1);
}

// The filter with a depth removes the pruned moves as well as the illegal
// ones; with -1 it keeps every legal move.
TEST_F(Pruning, FilterRemovesPrunedMoves) {
  EnginePosition pos = PositionFromSfen("l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1");
  std::vector<EngineMove> area(1024);
  int all = 0;
  // The count is filled by the generator and then lowered by the filter through the same variable,
  // so afterwards it holds the number of legal moves.
  EngineMove* head = FilterLegalMoves(pos, GenAllMoves(pos, all, area), all);
  int pruned = 0;
  // The walk follows the next links because they, not the array order, say which moves the filter
  // kept.
  for (const EngineMove* m = head; m; m = m->next) pruned += IsPrunedMove(pos, *m, 4);
  // Without at least one pruned move, the comparison below would also hold for a filter that
  // ignored its depth.
  ASSERT_GT(pruned, 0);
  int kept = 0;
  // The list is generated afresh into the same area, which overwrites the earlier records. The old
  // head must not be used after this.
  head = FilterLegalMoves(pos, GenAllMoves(pos, kept, area), kept, 4);
  EXPECT_EQ(kept, all - pruned);
  // The count alone could match if the wrong moves were removed, so each survivor is tested too.
  for (const EngineMove* m = head; m; m = m->next) EXPECT_EQ(IsPrunedMove(pos, *m, 4), 0);
}

}  // namespace
