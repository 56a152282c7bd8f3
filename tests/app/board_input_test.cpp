/*
 * Checks the board's mouse and keyboard input logic without a window. DragMachine is driven by
 * presses, releases and key picks while FakeHost writes the calls it gets into a log; Take returns
 * that log and clears it, so a comparison covers only what happened since the last one, in order.
 * The other tests call plain functions: the lifting rules, the range marks against a separately
 * written table of reaches, the cursor's steps over board and hands, and the counting of fouls.
 */
#include "app/board_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "platform/sj_literal.h"

namespace {

using namespace board_input;

// Lifts what `liftable` allows; commits every drop that `moves` allows.
class FakeHost : public DragHost {
 public:
  bool PickUpPiece(const ScreenCell& cell, bool keyboard) override {
    log << "lift " << cell.column << "," << cell.row << (keyboard ? " key" : "") << ";";
    return liftable;
  }
  // Logged before the result is returned, so a refused drop leaves its commit entry too.
  bool CommitMove(const ScreenCell& from, const ScreenCell& to) override {
    log << "commit " << from.column << "," << from.row << "-" << to.column << "," << to.row << ";";
    return moves;
  }
  // The two words keep the cases apart: an abandoned drag calls this with true, a drop that
  // CommitMove refused with false.
  void CancelDrag(bool putBack) override { log << (putBack ? "cancel;" : "redraw;"); }
  int FoulLevel() const override { return foulLevel; }
  void Foul() override { log << "foul;"; }

  std::string Take() {
    std::string s = log.str();
    log.str("");
    return s;
  }
  bool liftable = true;
  bool moves = true;
  // Fouls are counted from level 5 up, so this default keeps them out of tests that do not set a
  // level.
  int foulLevel = -1;
  std::ostringstream log;
};

class DragTest : public ::testing::Test {
 protected:
  FakeHost host;
  // Declared after host, because members are built in order and the machine takes the host when it
  // is built.
  DragMachine drag{host};
};

TEST_F(DragTest, PressAndReleaseElsewhereMovesAndClickClickToo) {
  drag.Press(ScreenCell{2, 6});
  EXPECT_EQ(drag.State(), DragState::kLifted);
  drag.Release(ScreenCell{2, 5});
  EXPECT_EQ(host.Take(), "lift 2,6;commit 2,6-2,5;");
  EXPECT_EQ(drag.State(), DragState::kIdle);

  drag.Press(ScreenCell{7, 7});
  drag.Release(ScreenCell{7, 7});  // on its own cell: stays lifted
  EXPECT_EQ(drag.State(), DragState::kWaiting);
  // The second press lifts nothing: the piece from 7,7 is still held, and the release commits it
  // from there.
  drag.Press(ScreenCell{4, 4});
  EXPECT_EQ(drag.State(), DragState::kPressedAgain);
  drag.Release(ScreenCell{4, 4});
  EXPECT_EQ(host.Take(), "lift 7,7;commit 7,7-4,4;");
  EXPECT_FALSE(drag.Dragging());
}

TEST_F(DragTest, OutsideReleaseRightClickAndNothingToLift) {
  drag.Press(ScreenCell{2, 6});
  drag.Release(std::nullopt);
  EXPECT_EQ(host.Take(), "lift 2,6;cancel;");
  drag.Press(ScreenCell{2, 6});
  drag.Release(ScreenCell{2, 6});
  // Cancel tells whether a drag was under way, so the second call below returns false and logs
  // nothing.
  EXPECT_TRUE(drag.Cancel());
  EXPECT_EQ(host.Take(), "lift 2,6;cancel;");
  EXPECT_FALSE(drag.Cancel());

  // A refused lift must leave the machine idle; otherwise the release on 2,3 would commit a move.
  host.liftable = false;
  drag.Press(ScreenCell{2, 2});
  drag.Release(ScreenCell{2, 3});
  EXPECT_EQ(host.Take(), "lift 2,2;");
  drag.Press(std::nullopt);  // a hand area off its cells
  EXPECT_EQ(host.Take(), "");
}

TEST_F(DragTest, UnusableDropsPutBackAndCostAFoulOnlyInTheHardBlindfoldLevels) {
  struct Case {
    int level;
    ScreenCell target;
    const char* log;
  } cases[] = {
      {-1, {8, 8}, "lift 2,6;commit 2,6-8,8;redraw;"},
      {-1, {kLowerHand, 1}, "lift 2,6;commit 2,6-10,1;redraw;"},  // onto a hand: no message
      {4, {8, 8}, "lift 2,6;commit 2,6-8,8;redraw;"},
      {5, {8, 8}, "lift 2,6;commit 2,6-8,8;redraw;foul;"},
      {7, {2, 5}, "lift 2,6;commit 2,6-2,5;redraw;foul;"},
  };
  host.moves = false;
  for (const Case& c : cases) {
    host.foulLevel = c.level;
    // The machine must be idle again after each refused drop, or this press would not log a new
    // lift.
    drag.Press(ScreenCell{2, 6});
    drag.Release(c.target);
    EXPECT_EQ(host.Take(), c.log) << c.level;
  }
  // Back on its own cell by the keyboard: no foul.
  host.foulLevel = 6;
  // A key pick goes straight to waiting, since no release follows it as with the mouse.
  drag.PickOrDrop(ScreenCell{kLowerHand, 3});
  EXPECT_EQ(drag.State(), DragState::kWaiting);
  drag.PickOrDrop(ScreenCell{kLowerHand, 3});
  EXPECT_EQ(host.Take(), "lift 10,3 key;commit 10,3-10,3;redraw;");
}

TEST_F(DragTest, TheKeyboardLiftsWaitsAndDropsOnlyInTheWaitingState) {
  drag.PickOrDrop(ScreenCell{1, 8});
  drag.PickOrDrop(ScreenCell{1, 7});
  EXPECT_EQ(host.Take(), "lift 1,8 key;commit 1,8-1,7;");
  drag.Press(ScreenCell{1, 6});
  drag.PickOrDrop(ScreenCell{1, 5});  // a mouse drag: the key does nothing
  EXPECT_EQ(host.Take(), "lift 1,6;");
  EXPECT_EQ(drag.State(), DragState::kLifted);
}

// Level 5 is the turning point for both functions. An empty cell can then be lifted, and the range
// is hidden even when the first argument is true; at level 4 it is shown even when that is false.
TEST(LiftRules, TheSideToMoveInAGameAnythingInTheHardBlindfoldLevels) {
  EXPECT_TRUE(MayLift(true, 0x05, 0, 0, -1));
  EXPECT_FALSE(MayLift(true, 0x15, 1, 0, -1));  // the opponent's piece in a game
  EXPECT_TRUE(MayLift(false, 0x15, 1, 0, -1));  // board edit
  EXPECT_FALSE(MayLift(true, 0, 0, 0, 4));
  EXPECT_TRUE(MayLift(true, 0, 0, 0, 5));  // an empty (hidden) cell
  EXPECT_TRUE(ShowsRange(true, -1));
  EXPECT_FALSE(ShowsRange(false, -1));
  EXPECT_TRUE(ShowsRange(false, 4));
  EXPECT_FALSE(ShowsRange(true, 5));
}

// How each piece moves, written out square by square for a piece alone in
// the middle of the board (column 4, row 4), forward being up for the lower
// side: the expected reach independent of the movement bits.
std::set<std::pair<int, int>> Reach(int type) {
  std::set<std::pair<int, int>> r;
  // Runs from the square next to the centre to the board's edge. Nothing blocks it, because the
  // piece stands alone.
  auto line = [&](int dx, int dy) {
    for (int x = 4 + dx, y = 4 + dy; x >= 0 && x < 9 && y >= 0 && y < 9; x += dx, y += dy) r.insert({x, y});
  };
  const std::set<std::pair<int, int>> gold = {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {5, 4}, {4, 5}};
  switch (type) {
    case 1: return {{4, 3}};
    case 2: line(0, -1); return r;
    case 3: return {{3, 2}, {5, 2}};
    case 4: return {{3, 3}, {4, 3}, {5, 3}, {3, 5}, {5, 5}};
    case 5:
    case 9:
    case 10:
    case 11:
    case 12: return gold;
    case 6: line(1, 1), line(1, -1), line(-1, 1), line(-1, -1); return r;
    case 7: line(0, 1), line(0, -1), line(1, 0), line(-1, 0); return r;
    case 8: return {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}};
    // Type 14 adds the four straight steps to the diagonals of 6, and 15 the four diagonal steps
    // to the lines of 7.
    case 14:
      line(1, 1), line(1, -1), line(-1, 1), line(-1, -1);
      r.insert({{4, 3}, {3, 4}, {5, 4}, {4, 5}});
      return r;
    case 15:
      line(0, 1), line(0, -1), line(1, 0), line(-1, 0);
      r.insert({{3, 3}, {5, 3}, {3, 5}, {5, 5}});
      return r;
  }
  return r;
}

// Collected into a set, so the order in which the squares are returned does not matter.
std::set<std::pair<int, int>> Marks(const int (&board)[9][9], ScreenCell cell) {
  std::set<std::pair<int, int>> s;
  for (const ScreenCell& c : RangeSquares(board, cell)) s.insert({c.column, c.row});
  return s;
}

TEST(RangeMarks, EveryPieceReachesItsSquaresAndTheUpperSideMovesDown) {
  for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}) {
    int board[9][9] = {};
    board[4][4] = type;
    EXPECT_EQ(Marks(board, {4, 4}), Reach(type)) << type;
    // 0x10 marks the upper side's pieces. Their reach is the lower side's with row y turned into 8
    // - y: the pawn's 4,3 becomes 4,5.
    board[4][4] = 0x10 | type;
    std::set<std::pair<int, int>> mirrored;
    for (auto [x, y] : Reach(type)) mirrored.insert({x, 8 - y});
    EXPECT_EQ(Marks(board, {4, 4}), mirrored) << "upper " << type;
  }
}

TEST(RangeMarks, ALineStopsAtTheFirstPieceAndTakesItOnlyFromTheOtherSide) {
  // The array is indexed row first, a ScreenCell column first: board[8][0] is the cell {0, 8}.
  int board[9][9] = {};
  board[8][0] = 0x02;  // 香 on the lower left corner
  board[5][0] = 0x11;  // the upper side's pawn: taken, the line stops
  board[8][1] = 0x07;  // 飛 next to it
  board[8][4] = 0x01;  // its own pawn: not marked, the line stops
  EXPECT_EQ(Marks(board, {0, 8}), (std::set<std::pair<int, int>>{{0, 7}, {0, 6}, {0, 5}}));
  // To the right the rook gets columns 2 and 3 and stops before its own pawn on 4. To the left its
  // own lance blocks it at once, and upwards all eight squares are free.
  std::set<std::pair<int, int>> rook = {{2, 8}, {3, 8}};
  for (int y = 0; y < 8; ++y) rook.insert({1, y});
  EXPECT_EQ(Marks(board, {1, 8}), rook);
}

// Columns -1 and -2 are the upper hand, 9 and 10 the lower. Stepping off the board clamps the row
// to the hand's cells: from {0, 6} to {-1, 3}, and from {8, 1} to {9, 5}. A step to a place
// without a cell, such as {-2, 0}, leaves the cursor where it is.
TEST(KeyCursorMoves, TheBoardWrapsTheHandsClamp) {
  struct Case {
    KeyCursor from;
    int dx, dy;
    KeyCursor to;
  } cases[] = {
      {{3, 8}, 0, 1, {3, 0}},    {{3, 0}, 0, -1, {3, 8}},   {{0, 6}, -1, 0, {-1, 3}}, {{0, 0}, -1, -1, {-1, 0}},
      {{-1, 0}, -1, 0, {-1, 0}}, {{-2, 3}, 0, 1, {-2, 3}},  {{-1, 2}, 1, 0, {0, 2}},  {{8, 1}, 1, 0, {9, 5}},
      {{9, 8}, 1, 0, {9, 8}},    {{10, 5}, 0, -1, {10, 5}}, {{9, 7}, -1, 1, {8, 8}},  {{-1, 1}, -1, -1, {-1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveCursor(c.from, c.dx, c.dy), c.to) << c.from.x << "," << c.from.y << " by " << c.dx << "," << c.dy;
  }
}

TEST(KeyCursorMoves, HandCellsNameTheirPieceTypes) {
  // Listed by type from 1 to 7, zigzagging between the two columns. The lower hand is the upper
  // one turned round: {x, y} becomes {8 - x, 8 - y}.
  const KeyCursor upper[] = {{-1, 0}, {-2, 1}, {-1, 1}, {-2, 2}, {-1, 2}, {-2, 3}, {-1, 3}};
  const KeyCursor lower[] = {{9, 8}, {10, 7}, {9, 7}, {10, 6}, {9, 6}, {10, 5}, {9, 5}};
  for (int type = 1; type <= 7; ++type) {
    EXPECT_EQ(CursorCell(upper[type - 1]), (ScreenCell{kUpperHand, type}));
    EXPECT_EQ(CursorCell(lower[type - 1]), (ScreenCell{kLowerHand, type}));
  }
  EXPECT_EQ(CursorCell({3, 7}), (ScreenCell{3, 7}));
}

TEST(Fouls, TheAllowanceCountsDownThenTheGameIsLost) {
  // The argument is the allowance before this foul: 10 leaves 9, the number shown in the message.
  // A foul made with 0 left loses.
  const FoulOutcome first = CountFoul(10);
  EXPECT_FALSE(first.loses);
  EXPECT_EQ(first.allowanceLeft, 9);
  EXPECT_EQ(first.message, "その手は指せません。\n残り許容反則回数：9回"_sj);
  EXPECT_EQ(CountFoul(1).allowanceLeft, 0);
  EXPECT_TRUE(CountFoul(0).loses);
  EXPECT_TRUE(CountFoul(-1).loses);
}

}  // namespace
