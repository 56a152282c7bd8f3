#pragma once

#include <optional>
#include <string>
#include <vector>

// The board view's input rules without a window: the drag of a piece by
// mouse or keyboard, the range marks of a lifted piece, the keyboard
// cursor and the blindfold dojo's fouls.
namespace board_input {

// A screen cell: board columns and rows 0-8 (left to right, top to bottom);
// column 10 the lower hand and 11 the upper hand, whose row is the piece
// type 1-7.
struct ScreenCell {
  int column = 0;
  int row = 0;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};
inline constexpr int kLowerHand = 10;
inline constexpr int kUpperHand = 11;

enum class DragState {
  kIdle = 0,
  kLifted = 1,        // lifted by a press, follows the mouse
  kWaiting = 2,       // released on its own cell or lifted by the keyboard
  kPressedAgain = 3,  // pressed again in kWaiting: the release drops
  kCommitting = 4,
};

// What the drag asks of the view.
class DragHost {
 public:
  virtual ~DragHost() = default;
  // Lifts the piece of the cell (keyboard: drawn at the raised cell centre);
  // false when there is nothing the side may lift.
  virtual bool PickUpPiece(const ScreenCell& cell, bool keyboard) = 0;
  // The drop as a move or a board edit; false when it was no move (the
  // piece is then back in the view's copy).
  virtual bool CommitMove(const ScreenCell& from, const ScreenCell& to) = 0;
  // The drag picture erased and the board redrawn; the piece back on its
  // source when asked.
  virtual void CancelDrag(bool putBack) = 0;
  // The blindfold dojo's level being played in a game, -1 otherwise.
  virtual int FoulLevel() const = 0;
  // An unusable drop that costs a foul.
  virtual void Foul() = 0;
};

// The drag's states over the mouse and the keyboard's pick-up key.
class DragMachine {
 public:
  explicit DragMachine(DragHost& host) : host_(host) {}

  DragState State() const { return state_; }
  bool Dragging() const { return state_ != DragState::kIdle; }
  const ScreenCell& Source() const { return source_; }
  // Left button down on a cell (nullopt: on a hand area but on no cell).
  void Press(const std::optional<ScreenCell>& cell);
  // Left button up on a cell (nullopt: outside the board and both hands).
  void Release(const std::optional<ScreenCell>& cell);
  // Right button, Esc and deactivation: a drag ends with the piece put back.
  // True when there was one.
  bool Cancel();
  // The pick-up-or-drop key on the cursor's cell.
  void PickOrDrop(const ScreenCell& cell);

 private:
  bool Lift(const ScreenCell& cell, bool keyboard);
  void Drop(const ScreenCell& target);

  DragHost& host_;
  DragState state_ = DragState::kIdle;
  ScreenCell source_;
};

// Lifting in a game or in record edit takes only the pieces of the side to
// move; in the blindfold dojo at level 5 and above anything is lifted, an
// empty cell too. content: hand count or piece code; owner 0 the lower side.
bool MayLift(bool sideFiltered, int content, int owner, int sideToMove, int blindLevel);

// Range marks are shown in a game when the option is on; in the blindfold
// dojo at levels 0-4 always and at 5-7 never.
bool ShowsRange(bool showRangeOption, int blindLevel);

// The squares a piece on the cell could move to, by its movement bits: empty
// or held by the other side; a line stops at the first occupied square and
// includes it when it is the other side's. board[row][column] holds piece
// codes, owner bit 0x10 the upper side, 0 empty.
std::vector<ScreenCell> RangeSquares(const int (&board)[9][9], const ScreenCell& cell);
int MovementBits(int pieceType);

// The keyboard cursor: board columns 0-8 rows 0-8; the upper hand columns
// -2..-1 rows 0-3; the lower hand columns 9..10 rows 5-8.
struct KeyCursor {
  int x = 4;
  int y = 4;
  friend bool operator==(const KeyCursor&, const KeyCursor&) = default;
};
KeyCursor MoveCursor(KeyCursor cursor, int dx, int dy);
ScreenCell CursorCell(const KeyCursor& cursor);

// The outcome of a foul: the message with the allowance left, or the loss.
struct FoulOutcome {
  bool loses = false;
  int allowanceLeft = 0;
  std::string message;  // CP932
};
FoulOutcome CountFoul(int allowance);

}  // namespace board_input
