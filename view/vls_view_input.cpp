// The board view's mouse and keyboard: a piece of the shown board is lifted,
// follows the mouse or the keyboard cursor, and is dropped as a board edit
// or as a move of the record or the game (app/board_input.h has the rules).
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/app_settings.h"
#include "app/mode_word.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/kyokumen.h"
#include "record/sashite_node.h"
#include "view/message_dlg.h"
#include "view/modal_registry.h"
#include "view/move_being_applied.h"
#include "view/nari_dlg.h"
#include "view/vls_view.h"

using namespace mode_word;
using board_input::DragState;
using board_input::kLowerHand;
using board_input::kUpperHand;
using board_input::ScreenCell;

namespace {

// The type used for a piece hidden in the blind game; DrawDragPiece joins it with the gote bit of
// the real code, so the picture is still taken from the owner's row.
constexpr int kMaskedPiece = 13;
constexpr int kRangeMark = 2;
// In a game the keys wait while the computer thinks, a hint, a replay, a
// prelude, a voice or an analysis runs.
constexpr uint32_t kGameKeyBusyBits = 0x1F500;

// The right and bottom edges are excluded. HitTest relies on this: a point inside the board can
// never give column or row 9.
bool Inside(const DibRect& r, const QPoint& p) {
  return p.x() >= r.x && p.x() < r.Right() && p.y() >= r.y && p.y() < r.Bottom();
}

// Board cells have columns 0 to 8 and the two hands take kLowerHand and the column after it, so
// one comparison tells them apart.
bool IsHand(const ScreenCell& cell) { return cell.column >= kLowerHand; }

struct KeyDirection {
  int dx, dy;
};

// The cursor's direction of a key, {0, 0} for the pick-up-or-drop keys;
// nullopt for the keys the board does not take.
std::optional<KeyDirection> DirectionOfKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_4:
    case Qt::Key_U: return KeyDirection{-1, 0};
    case Qt::Key_Right:
    case Qt::Key_6:
    case Qt::Key_O: return KeyDirection{1, 0};
    case Qt::Key_Up:
    case Qt::Key_8: return KeyDirection{0, -1};
    case Qt::Key_Down:
    case Qt::Key_2:
    case Qt::Key_K: return KeyDirection{0, 1};
    case Qt::Key_Home:
    case Qt::Key_7: return KeyDirection{-1, -1};
    case Qt::Key_PageUp:
    case Qt::Key_9: return KeyDirection{1, -1};
    case Qt::Key_End:
    case Qt::Key_1:
    case Qt::Key_J: return KeyDirection{-1, 1};
    case Qt::Key_PageDown:
    case Qt::Key_3:
    case Qt::Key_L: return KeyDirection{1, 1};
    case Qt::Key_Clear:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_5:
    case Qt::Key_I: return KeyDirection{0, 0};
    default: return std::nullopt;
  }
}

}  // namespace

// --- Qt's events ---

void CVLSView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
  if (event->button() == Qt::RightButton) OnRButtonDown(event->position().toPoint());
}

void CVLSView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends a double click in place of the second press, so without this line a quick second
  // click would neither lift nor drop a piece.
  if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
  if (event->button() == Qt::RightButton) OnRButtonDblClk(event->position().toPoint());
}

void CVLSView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
  if (event->button() == Qt::RightButton) OnRButtonUp();
}

void CVLSView::mouseMoveEvent(QMouseEvent* event) { OnMouseMove(event->position().toPoint()); }

void CVLSView::keyPressEvent(QKeyEvent* event) {
  // A key the board refuses goes to the base class, so that a parent widget can still receive it.
  if (!OnKeyDown(event->key())) QWidget::keyPressEvent(event);
}

void CVLSView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) OnActivateView(isActiveWindow());
}

// --- Cells and squares ---

std::optional<ScreenCell> CVLSView::HitTest(const QPoint& point) const {
  const DibRect board = renderer_.BoardRect();
  if (Inside(board, point)) {
    // Multiplying before dividing spreads the cells evenly when the size is no multiple of 9. On a
    // board 450 wide, offset 449 gives 449 * 9 / 450 = 8, the last column.
    return ScreenCell{(point.x() - board.x) * 9 / board.width, (point.y() - board.y) * 9 / board.height};
  }
  for (int side = 0; side < 2; ++side) {
    if (!Inside(renderer_.HandRect(side, 0), point)) continue;
    // Row 0 stands for the hand's area outside the piece cells. A press there lifts nothing, but a
    // drop there is accepted.
    ScreenCell cell{kLowerHand + side, 0};
    for (int type = koma::kFu; type <= koma::kHi; ++type) {
      if (Inside(renderer_.HitRect(side, type), point)) cell.row = type;
    }
    return cell;
  }
  return std::nullopt;
}

ScreenCell CVLSView::CellOfSquare(int file, int rank) const {
  if (file == kFromSenteHand || file == kFromGoteHand) return {HandColumnOf(file - kFromSenteHand), rank};
  const auto [column, row] = ScreenSquare(file, rank);
  return {column, row};
}

// (file, rank) of a board cell; for a hand the hand's code and the type.
std::array<int, 2> CVLSView::SquareOfCell(const ScreenCell& cell) const {
  const bool upright = renderer_.FirstPlayerAtBottom();
  if (IsHand(cell)) {
    // The lower hand is the first player's when that player sits at the bottom; with the board
    // turned, the upper one is.
    const bool senteHand = (cell.column == kLowerHand) == upright;
    return {senteHand ? kFromSenteHand : kFromGoteHand, koma::Unpromoted(cell.row)};
  }
  // Files count from the right and ranks from the top. Column 2, row 6 is file 7, rank 7 upright,
  // and file 3, rank 3 on the turned board.
  if (upright) return {9 - cell.column, cell.row + 1};
  return {cell.column + 1, 9 - cell.row};
}

QPoint CVLSView::CellCentre(const ScreenCell& cell) const {
  const DibRect r = IsHand(cell) ? renderer_.HandRect(cell.column - kLowerHand, cell.row)
                                 : renderer_.SquareRect(cell.column, cell.row);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// --- The mouse ---

void CVLSView::OnLButtonDown(const QPoint& point) {
  HideKeyCursor();
  if (!viewReady_ || document_ == nullptr || document_->GetInputKind() == 0) return;
  std::optional<ScreenCell> cell = HitTest(point);
  // No piece type was hit, so the press counts as one outside the board.
  if (cell && IsHand(*cell) && cell->row == 0) cell.reset();
  // Stored before the drag starts, because PickUpPiece draws a piece lifted by the mouse at this
  // point.
  pressPoint_ = point;
  drag_.Press(cell);
}

void CVLSView::OnLButtonUp(const QPoint& point) {
  HideKeyCursor();
  if (!drag_.Dragging()) return;
  std::optional<ScreenCell> cell = HitTest(point);
  // A piece dropped on a hand goes to the row of its own unpromoted type, wherever in that hand
  // the mouse is.
  if (cell && IsHand(*cell)) cell->row = koma::Unpromoted(liftedPiece_);
  drag_.Release(cell);
}

void CVLSView::OnMouseMove(const QPoint& point) {
  if (!drag_.Dragging()) return;
  HideKeyCursor();
  DrawDragPiece(point.x(), point.y());
}

void CVLSView::OnRButtonDown(const QPoint& point) {
  HideKeyCursor();
  // When Cancel returns true the press has been spent on the drag and goes no further, so one
  // click cannot both cancel a drag and edit the board.
  if (!viewReady_ || document_ == nullptr || drag_.Cancel()) return;
  if (document_->GetInputKind() != 1) return;
  const std::optional<ScreenCell> cell = HitTest(point);
  if (!cell || IsHand(*cell)) return;
  const auto [file, rank] = SquareOfCell(*cell);
  // The edit is a move from the square onto itself with the seventh argument 1, where the drop in
  // CommitBoardEdit passes 0.
  const Sashite cycle(file, rank, file, rank, document_->Session().kyokumen.At(file, rank), 0, 1, kSashiteMove);
  if (document_->EditBoard(cycle)) ShowEditedBoard();
}

void CVLSView::OnRButtonUp() { HideKeyCursor(); }

void CVLSView::OnActivateView(bool active) {
  // Only the keyboard's drag ends with the activation: a mouse press has hidden the cursor, so a
  // piece lifted by the mouse stays lifted.
  if (active || !keyCursorShown_) return;
  HideKeyCursor();
  // The promotion question of a keyboard drop deactivates the window too.
  if (drag_.State() != DragState::kCommitting) drag_.Cancel();
}

// --- Lifting and dropping (board_input::DragHost) ---

int CVLSView::FoulLevel() const {
  // Gives -1 outside the blind game, otherwise the chosen level. DrawDragPiece masks the lifted
  // piece only for a level of 0 or more.
  const uint32_t w = settings_.modeWord;
  if (Mode(w) != MODE_TAIKYOKU || Kind(w) != KIND_MEKAKUSHI) return -1;
  return settings_.blindLevel.chosen;
}

// Takes the piece out of the renderer's picture only; the document is not changed until the drop
// is committed, so PutBackLifted can undo the lift at any time before that.
bool CVLSView::PickUpPiece(const ScreenCell& cell, bool keyboard) {
  const bool hand = IsHand(cell);
  const int side = hand ? cell.column - kLowerHand : 0;
  const int code = hand ? 0 : renderer_.Square(cell.column, cell.row);
  const int content = hand ? renderer_.HandCount(side, cell.row) : code;
  // In the renderer's codes the side is that of the screen, 0 below and 1 above, not the player's.
  // The side to move is therefore converted too: teban 1 gives 1 on the upright board but 0 on the
  // turned one.
  const int owner = hand ? side : koma::Side(code);
  const uint32_t mode = Mode(settings_.modeWord);
  const int teban = document_->Session().kyokumen.teban;
  const int lowerSideToMove = (teban == 0) == renderer_.FirstPlayerAtBottom() ? 0 : 1;
  const bool sideFiltered = mode == MODE_TAIKYOKU || mode == MODE_KIFUEDIT;
  if (!board_input::MayLift(sideFiltered, content, owner, lowerSideToMove, FoulLevel())) return false;

  RedrawMarks(false);
  // Without tracking Qt reports mouse moves only while a button is held, and a piece lifted by a
  // click or a key would not follow the mouse.
  setMouseTracking(true);
  // Means that no drag picture is on the screen, so the first DrawDragPiece has nothing to erase.
  dragPoint_ = {-1, -1};
  // This has to come before the source square is emptied below, because the range is worked out
  // from the shown board with the piece still on it.
  if (mode == MODE_TAIKYOKU && !hand && board_input::ShowsRange(settings_.showRange != 0, FoulLevel())) {
    ShowRangeMarks(cell);
  }
  if (hand) {
    // If the count is already 0 it stays 0 and liftedPiece_ becomes 0, which keeps PutBackLifted
    // from adding a piece that was never taken.
    renderer_.SetHandCount(side, cell.row, std::max(content - 1, 0));
    renderer_.DrawHandCell(side, cell.row, WindowShows());
    liftedPiece_ = content > 0 ? (side == 1 ? koma::kGote : 0) | cell.row : 0;
  } else {
    renderer_.SetSquare(cell.column, cell.row, 0);
    renderer_.DrawSquare(cell.column, cell.row, 0, WindowShows());
    liftedPiece_ = code;
  }
  // A key has no press point, so the piece starts a quarter of its size above the centre of its
  // cell, which makes it look raised.
  const QPoint at = keyboard ? CellCentre(cell) - QPoint(0, renderer_.PieceSize() / 4) : pressPoint_;
  DrawDragPiece(at.x(), at.y());
  return true;
}

// The array is indexed by row first, while the renderer takes the column first. rangeShown_ is set
// only if a mark was drawn, and CommitMove redraws the board only then.
void CVLSView::ShowRangeMarks(const ScreenCell& source) {
  int board[9][9];
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) board[row][column] = renderer_.Square(column, row);
  }
  for (const ScreenCell& target : board_input::RangeSquares(board, source)) {
    renderer_.DrawSquare(target.column, target.row, kRangeMark, WindowShows());
    rangeShown_ = true;
  }
}

// Restores the cell from liftedPiece_. Call it once for each lift: for a hand it adds one to the
// count, so a second call would show a piece too many.
void CVLSView::PutBackLifted(const ScreenCell& source) {
  if (IsHand(source)) {
    const int side = source.column - kLowerHand;
    const int count = renderer_.HandCount(side, source.row);
    if (koma::IsPiece(liftedPiece_)) renderer_.SetHandCount(side, source.row, count + 1);
    renderer_.DrawHandCell(side, source.row, WindowShows());
  } else {
    renderer_.SetSquare(source.column, source.row, liftedPiece_);
    renderer_.DrawSquare(source.column, source.row, 0, WindowShows());
  }
}

void CVLSView::RedrawBoardAndHands() {
  rangeShown_ = false;
  renderer_.DrawBoard(WindowShows());
  renderer_.DrawHand(0, WindowShows());
  renderer_.DrawHand(1, WindowShows());
  update();
}

void CVLSView::CancelDrag(bool putBack) {
  setMouseTracking(false);
  // Takes the drag picture off the screen while liftedPiece_ and dragPoint_ still describe it.
  DrawDragPiece(-1, -1);
  if (putBack) PutBackLifted(drag_.Source());
  RedrawBoardAndHands();
}

bool CVLSView::CommitMove(const ScreenCell& from, const ScreenCell& to) {
  // Kept because the next line resets dragPoint_, and AskPromotion needs the place to show the
  // piece again.
  const QPoint lastDrawn = dragPoint_;
  DrawDragPiece(-1, -1);
  setMouseTracking(false);
  const int kind = document_->GetInputKind();
  // A successful edit needs no put-back, as the edited position is shown instead. A refused one
  // falls through to the put-back at the end.
  if (kind == 1 && CommitBoardEdit(from, to)) return true;
  if (kind == 2) {
    if (rangeShown_) RedrawBoardAndHands();
    if (const std::optional<Sashite> move = MoveOfDrop(from, to, lastDrawn)) {
      // The piece returns to its source first, because applying the move slides it from there to
      // the target.
      PutBackLifted(from);
      ApplyUserMove(*move);
      return true;
    }
  }
  PutBackLifted(from);
  return false;
}

bool CVLSView::CommitBoardEdit(const ScreenCell& from, const ScreenCell& to) {
  const Kyokumen& board = document_->Session().kyokumen;
  const auto [fromFile, fromRank] = SquareOfCell(from);
  const auto [toFile, toRank] = SquareOfCell(to);
  // The piece is read from the document and not from liftedPiece_, whose side is that of the
  // screen. For a hand, SquareOfCell gives the type as the rank, and the hand's code tells the
  // owner.
  const int piece =
      IsHand(from) ? fromRank | (fromFile == kFromGoteHand ? koma::kGote : 0) : board.At(fromFile, fromRank);
  const int captured = IsHand(to) ? 0 : board.At(toFile, toRank);
  if (!document_->EditBoard(Sashite(fromFile, fromRank, toFile, toRank, piece, captured, 0, kSashiteMove)))
    return false;
  ShowEditedBoard();
  return true;
}

void CVLSView::ShowEditedBoard() {
  SyncPosition();
  BlitToScreen();
}

// The drop as a move by the rules, with the promotion decided; nullopt when
// it is no move.
std::optional<Sashite> CVLSView::MoveOfDrop(const ScreenCell& from, const ScreenCell& to, const QPoint& lastDrawn) {
  if (IsHand(to)) return std::nullopt;
  const KifuSession& session = document_->Session();
  const auto [fromFile, fromRank] = SquareOfCell(from);
  const auto [toFile, toRank] = SquareOfCell(to);
  // The piece and the captured piece are left 0 here; CompleteSashite fills them in from the
  // position, and the checks below read them.
  Sashite move(fromFile, fromRank, toFile, toRank, 0, 0, 0, kSashiteMove);
  if (!session.kyokumen.CompleteSashite(move)) return std::nullopt;
  const int check = session.kyokumen.CheckSashite(move, false);
  if (check == kIllegal) return std::nullopt;
  if (Mode(settings_.modeWord) == MODE_KIFUEDIT) {
    // When a record is edited, a drop is also refused if it captures a king or if the current
    // entry, past the start, is not an ordinary move.
    const bool capturesKing = koma::IsPiece(move.captured) && koma::Type(move.captured) == koma::kOu;
    const bool afterSpecialEntry = session.current->to->tesuu > 0 && session.current->sashite.kind != kSashiteMove;
    if (capturesKing || afterSpecialEntry) return std::nullopt;
  }
  // A forced promotion is set without a question; only an optional one opens the dialog.
  if (check == kMustPromote) move.promote = 1;
  if (check == kMayPromote) {
    const int answer = AskPromotion(to, lastDrawn);
    // Any other answer makes the drop no move, and CommitMove then puts the piece back.
    if (answer != 0 && answer != 1) return std::nullopt;
    move.promote = static_cast<int8_t>(answer);
  }
  return move;
}

// 成りますか at the target square; 1 promote, 0 not, -1 cancelled from
// outside (a clock time-out).
int CVLSView::AskPromotion(const ScreenCell& target, const QPoint& lastDrawn) {
  // CommitMove has already erased the piece, so it is drawn again to stay visible while the
  // question is open.
  DrawDragPiece(lastDrawn.x(), lastDrawn.y());
  const DibRect square = renderer_.SquareRect(target.column, target.row);
  const QRect onScreen(mapToGlobal(QPoint(square.x, square.y)), QSize(square.width, square.height));
  CNariDlg dialog(NariAnchorForSquare(onScreen, target.row), renderer_.PieceSize(), liftedPiece_,
                  &renderer_.PiecePicture(), renderer_.PieceKey(), {}, this);
  int answer;
  {
    // While registered, the dialog can be closed by CancelModal, which OnTimeUp calls. The inner
    // block ends the registration as soon as exec returns.
    ModalRegistration registration(&dialog);
    answer = dialog.exec();
  }
  DrawDragPiece(-1, -1);
  return answer;
}

void CVLSView::ApplyUserMove(const Sashite& move) {
  if (Mode(settings_.modeWord) == MODE_KIFUEDIT) {
    document_->AddEditedMove(move);
    return;
  }
  // OnTimeUp takes the same flag, so a dropped move and a loss on time cannot both be applied;
  // whichever comes second gives way.
  const MoveBeingApplied applying(moveBeingApplied_);
  if (!applying.Taken()) return;
  ApplyMove(move);  // which slides the piece
}

void CVLSView::Foul() {
  int& allowance = settings_.gameState[GameState::kFoulAllowance];
  const board_input::FoulOutcome outcome = board_input::CountFoul(allowance);
  // A losing foul enters the result for the side to move and leaves the stored allowance as it
  // was; otherwise the reduced allowance is stored before the message opens.
  if (outcome.loses) {
    ApplyMove(TerminalEntry(document_->Session().kyokumen.teban, kSashiteHansokuMake));
    return;
  }
  allowance = outcome.allowanceLeft;
  MessageDlg(host_.MainWindow(), "反則"_sj, outcome.message, "ＯＫ"_sj, -1, -1);
}

// --- The drag picture ---

void CVLSView::DrawDragPiece(int x, int y) {
  // The same point means there is nothing to do, which also makes erasing harmless when no piece
  // is shown.
  if (!viewReady_ || QPoint(x, y) == dragPoint_) return;
  const int a = renderer_.PieceSize();
  // The corner is rounded down to even numbers: with a size of 48, x = 101 gives 77 and then 76.
  // Erasing and drawing share this function, so they cover the same pixels.
  const auto pieceRect = [a](const QPoint& p) { return DibRect{(p.x() - a / 2) & ~1, (p.y() - a / 2) & ~1, a, a}; };
  const CDib& work = renderer_.WorkImage();
  // The work image never holds the dragged piece, so copying from it restores what was underneath.
  if (dragPoint_.x() >= 0) {
    const DibRect before = pieceRect(dragPoint_);
    WindowShows()->Show(work, before, before.x, before.y);
  }
  dragPoint_ = {x, y};
  // A negative x only erases.
  if (x < 0) return;
  int code = liftedPiece_;
  const int player = (koma::Side(code) == 0) == renderer_.FirstPlayerAtBottom() ? 0 : 1;
  // The high four bits hide the first player's pieces and the low four the second's: 0x10 hides
  // only those of the first.
  const int mask = player == 0 ? renderer_.BlindMask() >> 4 : renderer_.BlindMask() & 0x0F;
  // Under a mask even an empty lift, with code 0, shows the covered piece; without one it draws
  // nothing.
  if (FoulLevel() >= 0 && mask != 0) code = (code & koma::kGote) | kMaskedPiece;
  else if (!koma::IsPiece(code)) return;
  const DibRect at = pieceRect(dragPoint_);
  CDib sprite(work.BitsPerPixel());
  sprite.Create(a, a);
  sprite.SetColours(renderer_.PaletteTable());
  // Background and piece are joined off the screen and shown in one step, so the piece does not
  // flicker as it moves.
  sprite.Copy(0, 0, a, a, work, at.x, at.y);
  sprite.CopyTransparent(0, 0, a, a, renderer_.PiecePicture(), koma::Type(code) * a, koma::Side(code) * a,
                         renderer_.PieceKey());
  WindowShows()->Show(sprite, {0, 0, a, a}, at.x, at.y);
}

// --- The keyboard ---

bool CVLSView::KeysActive() const {
  if (!viewReady_ || document_ == nullptr) return false;
  const uint32_t w = settings_.modeWord;
  switch (Mode(w)) {
    case MODE_BANMEN:
    case MODE_KIFUEDIT: return (w & BUSY_COMP) == 0;
    case MODE_TAIKYOKU:
      // The side to move must be a human player, and none of the busy activities may be running.
      return settings_.gameState.IsHuman(document_->Session().kyokumen.teban) && (w & kGameKeyBusyBits) == 0;
    default: return false;
  }
}

bool CVLSView::OnKeyDown(int key) {
  if (!KeysActive()) return false;
  if (key == Qt::Key_Escape) {
    HideKeyCursor();
    drag_.Cancel();
    return true;
  }
  const std::optional<KeyDirection> direction = DirectionOfKey(key);
  if (!direction) return false;
  // The first key only brings up the cursor and is otherwise lost. During a mouse drag it acts at
  // once, as the lifted piece serves as the cursor.
  if (!keyCursorShown_ && !drag_.Dragging()) {
    keyCursorShown_ = true;
    DrawKeyCursor(true);
  } else if (direction->dx == 0 && direction->dy == 0) {
    PickOrDropAtCursor();
  } else {
    MoveKeyCursor(direction->dx, direction->dy);
  }
  return true;
}

void CVLSView::MoveKeyCursor(int dx, int dy) {
  // While a piece is lifted no frame is drawn; the piece itself, half its size above the cell's
  // centre, shows where the cursor is.
  if (drag_.Dragging()) {
    keyCursor_ = board_input::MoveCursor(keyCursor_, dx, dy);
    const QPoint at = CellCentre(board_input::CursorCell(keyCursor_)) - QPoint(0, renderer_.PieceSize() / 2);
    DrawDragPiece(at.x(), at.y());
    return;
  }
  // The frame is erased before keyCursor_ changes, since GetCursorRect finds the cell from it.
  DrawKeyCursor(false);
  keyCursor_ = board_input::MoveCursor(keyCursor_, dx, dy);
  DrawKeyCursor(true);
}

void CVLSView::PickOrDropAtCursor() {
  ScreenCell cell = board_input::CursorCell(keyCursor_);
  if (drag_.Dragging()) {
    // In any other state, such as kCommitting, the key is swallowed and does not start a second
    // drop.
    if (drag_.State() != DragState::kWaiting) return;
    if (IsHand(cell)) cell.row = koma::Unpromoted(liftedPiece_);
    // The frame was already erased when the piece was lifted, so clearing the flag is enough; the
    // next key brings the cursor up again.
    keyCursorShown_ = false;
    drag_.PickOrDrop(cell);
    return;
  }
  DrawKeyCursor(false);
  drag_.PickOrDrop(cell);
  // The frame comes back only if nothing was lifted.
  if (!drag_.Dragging()) DrawKeyCursor(true);
}

void CVLSView::HideKeyCursor() {
  if (!keyCursorShown_) return;
  keyCursorShown_ = false;
  DrawKeyCursor(false);
}

DibRect CVLSView::GetCursorRect() const {
  const ScreenCell cell = board_input::CursorCell(keyCursor_);
  if (IsHand(cell)) return renderer_.HandRect(cell.column - kLowerHand, cell.row);
  return renderer_.SquareRect(cell.column, cell.row);
}

// A 2-pixel red frame over the cell; hiding shows the cell as drawn.
void CVLSView::DrawKeyCursor(bool show) {
  if (!viewReady_ || screenImage_.isNull()) return;
  const DibRect r = GetCursorRect();
  const CDib& work = renderer_.WorkImage();
  if (!show) {
    WindowShows()->Show(work, r, r.x, r.y);
    return;
  }
  QPainter painter(&screenImage_);
  // The whole cell is filled red and its inside then copied back from the work image: for a cell
  // 48 wide, the inner 44 pixels, leaving 2 on each side.
  painter.fillRect(QRect(r.x, r.y, r.width, r.height), QColor(255, 0, 0));
  painter.end();
  WindowShows()->Show(work, {r.x + 2, r.y + 2, r.width - 4, r.height - 4}, r.x + 2, r.y + 2);
  repaint(r.x, r.y, r.width, r.height);
}
