/*
 * Asks whether a moving piece is promoted, by showing it promoted and unpromoted side by side. The
 * anchor functions turn the target square into a window position, which showEvent applies once the
 * frame size is known. Mouse and keyboard both work on cell numbers, 0 at the left and 1 at the
 * right, and the answer is the reverse: cell 0 gives 1 (promote). Each ending passes through
 * done(), which puts the mouse cursor back.
 */
#include "view/nari_dlg.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/private_message.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "record/koma.h"
#include "view/private_event.h"

namespace {

constexpr int kPromoted = 8;  // type + 8 is the promoted picture

uint32_t FrameValue(const CDib& image) {
  switch (image.BitsPerPixel()) {
    case 8: return 1;
    case 16: return 0x4000;
    default: return image.ValueOf(128, 0, 0);
  }
}

}  // namespace

CNariStatic::CNariStatic(int piece, const CDib* pieces, uint32_t key, int cellSize, QWidget* parent,
                         DisplayMode display)
    : CDibStatic(parent, display), piece_(piece), pieces_(pieces), key_(key), cell_(cellSize) {
  setFixedSize(2 * cellSize, cellSize);
}

void CNariStatic::SetHighlight(int cell) {
  highlight_ = cell;
  Redraw();
}

void CNariStatic::RenderImage(CDib& image) {
  if (pieces_ == nullptr || !pieces_->HasPixels()) {
    image.FillRect(0, 0, image.Width(), image.Height(), 0);
    return;
  }
  const int a = cell_;
  // The piece-set picture has a row for each side and a column for each type. With 40-pixel cells,
  // type 3 of side 1 is taken from (440, 40) promoted and (120, 40) unpromoted.
  const int row = koma::Side(piece_) * a;
  const int types[2] = {koma::Type(piece_) + kPromoted, koma::Type(piece_)};
  for (int cell : {0, 1}) {
    // The picture's top-left cell goes down first as the background, which stays visible where the
    // piece has the key value.
    image.Copy(cell * a, 0, a, a, *pieces_, 0, 0);
    image.CopyTransparent(cell * a, 0, a, a, *pieces_, types[cell] * a, row, key_);
  }
  if (highlight_ < 0) return;
  // Drawn last so that the piece does not cover it; the lines at a - 1 keep the frame inside its
  // own cell.
  const uint32_t frame = FrameValue(image);
  const int x = highlight_ * a;
  image.FillRect(x, 0, a, 1, frame);
  image.FillRect(x, a - 1, a, 1, frame);
  image.FillRect(x, 0, 1, a, frame);
  image.FillRect(x + a - 1, 0, 1, a, frame);
}

// Either way the target square stays uncovered. A 40x44 square at (200, 100) gives the anchor
// (220, 144) in row 2 and (220, 100) in row 5.
NariAnchor NariAnchorForSquare(const QRect& square, int row) {
  const int x = square.x() + square.width() / 2;
  if (row <= 3) return {QPoint(x, square.y() + square.height()), NariAnchorMode::kTop};
  return {QPoint(x, square.y()), NariAnchorMode::kBottom};
}

QPoint NariWindowPosition(const NariAnchor& anchor, const QSize& frame) {
  // For the anchor (220, 100) and a frame of 80x60, kBottom gives (180, 40), so the lower edge
  // touches y = 100.
  const int x = anchor.point.x() - frame.width() / 2;
  switch (anchor.mode) {
    case NariAnchorMode::kTop: return {x, anchor.point.y()};
    case NariAnchorMode::kCentre: return {x, anchor.point.y() - frame.height() / 2};
    case NariAnchorMode::kBottom: break;
  }
  return {x, anchor.point.y() - frame.height()};
}

CNariDlg::CNariDlg(const NariAnchor& anchor, int cellSize, int piece, const CDib* pieces, uint32_t key,
                   DisplayMode display, QWidget* parent)
    : QDialog(parent), anchor_(anchor), cell_(cellSize) {
  setWindowTitle(ToQt("成りますか"_sj));
  picture_ = new CNariStatic(piece, pieces, key, cellSize, this, display);
  picture_->setObjectName("1099");
  picture_->DetectDisplay();
  picture_->SetHighlight(0);
  setFixedSize(2 * cellSize, cellSize);
}

// A clock time-out ends the question through the registered modal dialog.
bool CNariDlg::event(QEvent* event) {
  if (PrivateEvent::MessageOf(event) == private_message::WM_CANCEL_MODAL) {
    CancelModal();
    return true;
  }
  return QDialog::event(event);
}

void CNariDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  move(NariWindowPosition(anchor_, frameGeometry().size()));
  savedCursor_ = QCursor::pos();
  // The middle of the left cell, (20, 20) for 40-pixel cells, so a click without moving the mouse
  // promotes.
  QCursor::setPos(mapToGlobal(QPoint(width() / 4, height() - cell_ / 2)));
}

void CNariDlg::done(int result) {
  QCursor::setPos(savedCursor_);
  QDialog::done(result);
}

int CNariDlg::CellAt(const QPoint& p) const {
  if (p.x() < 0 || p.x() >= 2 * cell_ || p.y() < 0 || p.y() >= cell_) return -1;
  return p.x() / cell_;
}

void CNariDlg::mousePressEvent(QMouseEvent* event) {
  // While one button is held, pressing another does not change the armed cell.
  if (armed_ < 0) armed_ = CellAt(event->position().toPoint());
}

void CNariDlg::mouseReleaseEvent(QMouseEvent* event) {
  // Disarmed in any case; a release on the other cell or outside gives no answer and the question
  // stays open.
  const int armed = armed_;
  armed_ = -1;
  if (armed >= 0 && CellAt(event->position().toPoint()) == armed) done(armed == 0 ? 1 : 0);
}

// Left and right (and Tab) move the highlight as the focus of the two
// buttons 成 and 不成 does; Enter answers the highlighted one.
void CNariDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: picture_->SetHighlight(0); return;
    case Qt::Key_Right: picture_->SetHighlight(1); return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: picture_->SetHighlight(1 - picture_->Highlight()); return;
    case Qt::Key_Return:
    // The highlight is a cell number and must be reversed for the answer: cell 1 means 0, do not
    // promote.
    case Qt::Key_Enter: done(picture_->Highlight() == 1 ? 0 : 1); return;
    case Qt::Key_Escape: done(0); return;
    default: QDialog::keyPressEvent(event);
  }
}
