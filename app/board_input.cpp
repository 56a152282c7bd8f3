/*
 * Holds the board's input rules apart from any window. DragMachine turns presses, releases and the
 * pick-up key into calls on its DragHost, and supports both dragging and click-then-click. The
 * remaining functions keep no state: they work out range squares, cursor steps and foul counts
 * from their arguments alone.
 */
#include "app/board_input.h"

#include <algorithm>
#include <cstdio>

#include "platform/sj_literal.h"

namespace board_input {

void DragMachine::Press(const std::optional<ScreenCell>& cell) {
  if (state_ == DragState::kIdle) {
    if (cell) Lift(*cell, false);
  } else if (state_ == DragState::kWaiting) {
    state_ = DragState::kPressedAgain;
  }
}

void DragMachine::Release(const std::optional<ScreenCell>& cell) {
  if (state_ == DragState::kIdle) return;
  if (!cell) {
    Cancel();
    return;
  }
  // Releasing on the source cell keeps the piece lifted, so that a second click or the key can
  // choose the target.
  if (state_ == DragState::kLifted && *cell == source_) {
    state_ = DragState::kWaiting;
  } else if (state_ == DragState::kLifted || state_ == DragState::kPressedAgain) {
    Drop(*cell);
  }
}

bool DragMachine::Cancel() {
  if (state_ == DragState::kIdle) return false;
  state_ = DragState::kIdle;
  host_.CancelDrag(true);
  return true;
}

void DragMachine::PickOrDrop(const ScreenCell& cell) {
  if (state_ == DragState::kWaiting) {
    Drop(cell);
  } else if (state_ == DragState::kIdle && Lift(cell, true)) {
    // A key has no release to follow, so the drag goes straight to waiting.
    state_ = DragState::kWaiting;
  }
}

bool DragMachine::Lift(const ScreenCell& cell, bool keyboard) {
  if (!host_.PickUpPiece(cell, keyboard)) return false;
  state_ = DragState::kLifted;
  source_ = cell;
  return true;
}

void DragMachine::Drop(const ScreenCell& target) {
  // While the host handles the move, a press, a release on a cell or the pick-up key finds no
  // matching state and is ignored.
  state_ = DragState::kCommitting;
  const bool used = host_.CommitMove(source_, target);
  state_ = DragState::kIdle;
  if (used) return;
  // CommitMove has already put the piece back, hence false. Letting go anywhere on the hand it
  // came from counts as the same cell and costs no foul.
  host_.CancelDrag(false);
  const bool sameCell = target == source_ || (target.column >= kLowerHand && target.column == source_.column);
  if (!sameCell && host_.FoulLevel() >= 5) host_.Foul();
}

bool MayLift(bool sideFiltered, int content, int owner, int sideToMove, int blindLevel) {
  if (blindLevel >= 5) return true;
  if (content == 0) return false;
  return !sideFiltered || owner == sideToMove;
}

bool ShowsRange(bool showRangeOption, int blindLevel) {
  if (blindLevel >= 0) return blindLevel <= 4;
  return showRangeOption;
}

int MovementBits(int pieceType) {
  static constexpr int kBits[16] = {0,    0x2,  0x40, 0x1,  0x26, 0x1E, 0x200, 0x1C0,
                                    0x3E, 0x1E, 0x1E, 0x1E, 0x1E, 0,    0x21A, 0x1E4};
  // The mask strips the owner bit. Type 4 has 0x26, that is 0x2, 0x4 and 0x20: one step forward
  // and the four diagonals.
  return kBits[pieceType & 0x0F];
}

namespace {

struct Step {
  int bit, dx, dy;  // dy < 0 is forward
  bool line;
};

constexpr Step kSteps[] = {
    {0x1, -1, -2, false}, {0x1, 1, -2, false},  {0x2, 0, -1, false},  {0x4, -1, -1, false}, {0x4, 1, -1, false},
    {0x8, -1, 0, false},  {0x8, 1, 0, false},   {0x10, 0, 1, false},  {0x20, -1, 1, false}, {0x20, 1, 1, false},
    {0x40, 0, -1, true},  {0x80, 0, 1, true},   {0x100, -1, 0, true}, {0x100, 1, 0, true},  {0x200, -1, -1, true},
    {0x200, 1, -1, true}, {0x200, -1, 1, true}, {0x200, 1, 1, true},
};

constexpr int kUpperBit = 0x10;

}  // namespace

std::vector<ScreenCell> RangeSquares(const int (&board)[9][9], const ScreenCell& cell) {
  std::vector<ScreenCell> squares;
  const int piece = board[cell.row][cell.column];
  const bool upper = (piece & kUpperBit) != 0;
  const int bits = MovementBits(piece);
  for (const Step& s : kSteps) {
    if (!(bits & s.bit)) continue;
    // Only dy is flipped for the upper side; the sideways steps come in mirrored pairs and need no
    // change.
    const int forward = upper ? -1 : 1;
    int x = cell.column, y = cell.row;
    for (;;) {
      x += s.dx;
      y += s.dy * forward;
      if (x < 0 || x > 8 || y < 0 || y > 8) break;
      const int there = board[y][x];
      // A piece of the same side ends the line before its square is added; one of the other side
      // ends it after.
      if (there != 0 && ((there & kUpperBit) != 0) == upper) break;
      squares.push_back({x, y});
      if (there != 0 || !s.line) break;
    }
  }
  return squares;
}

KeyCursor MoveCursor(KeyCursor c, int dx, int dy) {
  c.x += dx;
  c.y += dy;
  if (c.x < 0) {
    c.x = std::clamp(c.x, -2, -1);
    c.y = std::clamp(c.y, 0, 3);
    // Seven piece types fill eight hand places, so the outer corner is left out; CursorCell would
    // give it row 0.
    if (c.x == -2 && c.y == 0) c.x = -1;
  } else if (c.x > 8) {
    c.x = std::clamp(c.x, 9, 10);
    c.y = std::clamp(c.y, 5, 8);
    if (c.x == 10 && c.y == 8) c.x = 9;
  } else {
    // Wraps within the column: -1 becomes 8 and 9 becomes 0.
    c.y = (c.y % 9 + 9) % 9;
  }
  return c;
}

ScreenCell CursorCell(const KeyCursor& c) {
  // Upper hand: (-1, 0) gives type 1, (-2, 1) type 2 and (-1, 3) type 7. The lower hand mirrors
  // this: (9, 8) gives 1 and (9, 5) gives 7.
  if (c.x < 0) return {kUpperHand, c.x + 2 * c.y + 2};
  if (c.x > 8) return {kLowerHand, 26 - 2 * c.y - c.x};
  return {c.x, c.y};
}

FoulOutcome CountFoul(int allowance) {
  // An allowance of 3 gives three warnings, with 2, 1 and 0 left, and the fourth foul loses.
  if (allowance <= 0) return {true, allowance, {}};
  char text[96];
  std::snprintf(text, sizeof text, "その手は指せません。\n残り許容反則回数：%d回"_sj, allowance - 1);
  return {false, allowance - 1, text};
}

}  // namespace board_input
