/*
 * Paints the move list and keeps its rows in step with the record. The record calls
 * KifuListObserver, which packs marks and seconds into one integer per row; KifuRowDelegate
 * unpacks that integer when it paints, so both must agree on the layout. Selecting and removing
 * rows from here runs with the list's signals blocked, which leaves the selection handler to the
 * user's own changes. An observer without a window drops what it is told and replays nothing once
 * attached.
 */
#include "view/kifu_dlg.h"

#include <QListWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

// Draws a row: two mark cells, the move's text, then its seconds.
class KifuRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.row() < 0) return;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QRect row = option.rect;
    const int data = index.data(CKifuDlg::kItemDataRole).toInt();
    // The low three bits are the marks, the rest is seconds + 1. 609 gives marks 1 and 76 - 1 = 75
    // seconds; a stored 0 gives -1, which draws no time.
    const int marks = data & 7, seconds = (data >> 3) - 1;
    const int cell = row.height() * 3 / 4;
    painter->save();
    painter->fillRect(row, selected ? QColor(0, 0, 128) : Qt::white);
    painter->setFont(option.font);
    const QColor markColour = selected ? QColor(0, 255, 0) : QColor(0, 128, 0);
    const auto mark = [&](int cellIndex, const char* text, QColor colour) {
      painter->setPen(colour);
      painter->drawText(QRect(row.left() + cellIndex * cell, row.top(), cell, row.height()), Qt::AlignCenter, text);
    };
    if ((marks & KifuObserver::kMarkComment) != 0) mark(0, "*", selected ? QColor(255, 0, 0) : QColor(128, 0, 0));
    if ((marks & KifuObserver::kMarkBranch) != 0) mark(1, "=", markColour);
    // Both glyphs go into the same cell and overlap to form one arrow.
    if ((marks & KifuObserver::kMarkJoin) != 0) {
      mark(1, "^", markColour);
      mark(1, "|", markColour);
    }
    const int textLeft = row.left() + 2 * cell;
    painter->setPen(selected ? Qt::white : Qt::black);
    painter->drawText(QRect(textLeft, row.top(), row.right() - textLeft, row.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    // QRect::right() is the last pixel inside the row, so 1 is added to get a width.
    const int secondsX = CKifuDlg::SecondsX(textLeft, row.right() + 1 - textLeft, row.height());
    if (seconds >= 0 && secondsX >= 0) {
      char text[32];
      std::snprintf(text, sizeof text, "%3d%s", seconds, "秒"_sj);
      painter->setPen(selected ? QColor(255, 255, 0) : QColor(0, 0, 128));
      painter->drawText(QRect(secondsX, row.top(), row.right() - secondsX, row.height()),
                        Qt::AlignVCenter | Qt::AlignLeft, ToQt(text));
    }
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), QFontMetrics(option.font).height() + 2);
  }
};

// Any negative time becomes -1 and is stored as 0. With marks 1 and 75 seconds the result is 76 *
// 8 | 1 = 609. The mask keeps stray high bits of marks out of the seconds.
int ItemDataOf(int marks, int seconds) { return ((seconds < 0 ? -1 : seconds) + 1) * 8 | (marks & 7); }

}  // namespace

CKifuDlg::CKifuDlg(QWidget* owner) : CSideWindow(owner, "130") {
  setWindowTitle(ToQt("棋譜"_sj));
  list_ = new QListWidget(this);
  list_->setObjectName("1001");
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new KifuRowDelegate(list_));
  // Qt emits this for changes made by code too, so code that moves the current row has to block
  // the list's signals first.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int) {
    if (onSelect_) onSelect_();
  });
}

void CKifuDlg::SetListFont(int points) {
  QFont font(ToQt("ＭＳ明朝"_sj));
  font.setPointSize(points);
  font.setWeight(QFont::Normal);
  list_->setFont(font);
}

int CKifuDlg::SecondsX(int rowLeft, int rowWidth, int rowHeight) {
  // With rowLeft 40 and rowHeight 20, x is 200: a width of 161 still shows the seconds, a width of
  // 160 gives -1.
  const int x = rowLeft + 8 * rowHeight;
  return x < rowLeft + rowWidth ? x : -1;
}

void CKifuDlg::resizeEvent(QResizeEvent* event) {
  CSideWindow::resizeEvent(event);
  list_->setGeometry(0, 0, event->size().width(), event->size().height());
}

bool KifuListObserver::InRange(int index) const {
  return window_ != nullptr && index >= 0 && index < window_->List()->count();
}

// Rows the record takes away move the list's current row without the user:
// no selection change is told for them.
void KifuListObserver::Clear() {
  if (window_ == nullptr) return;
  const QSignalBlocker quiet(window_->List());
  window_->List()->clear();
}

void KifuListObserver::Add(const char* text, int marks, int seconds) {
  if (window_ == nullptr) return;
  auto* item = new QListWidgetItem(ToQt(text));
  item->setData(CKifuDlg::kItemDataRole, ItemDataOf(marks, seconds));
  window_->List()->addItem(item);
}

void KifuListObserver::RemoveLast() {
  if (window_ == nullptr || window_->List()->count() == 0) return;
  const QSignalBlocker quiet(window_->List());
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete window_->List()->takeItem(window_->List()->count() - 1);
}

// Index 0 empties the list; an index at or past the end removes nothing.
void KifuListObserver::RemoveFrom(int index) {
  if (window_ == nullptr || index < 0) return;
  while (window_->List()->count() > index) RemoveLast();
}

// Stops repainting during a run of changes. Calls are not counted, so the first EndUpdate turns
// painting on again even after several BeginUpdate calls.
void KifuListObserver::BeginUpdate() {
  if (window_ != nullptr) window_->List()->setUpdatesEnabled(false);
}

void KifuListObserver::EndUpdate() {
  if (window_ != nullptr) window_->List()->setUpdatesEnabled(true);
}

void KifuListObserver::Select(int index) {
  if (!InRange(index)) return;
  const QSignalBlocker quiet(window_->List());
  window_->List()->setCurrentRow(index);
  window_->List()->scrollToItem(window_->List()->item(index));
}

void KifuListObserver::SetMarks(int index, int marks) {
  if (!InRange(index)) return;
  QListWidgetItem* item = window_->List()->item(index);
  // Clears only the mark bits, so the seconds survive: 609 with marks 2 becomes 608 | 2 = 610.
  item->setData(CKifuDlg::kItemDataRole, (item->data(CKifuDlg::kItemDataRole).toInt() & ~7) | (marks & 7));
}

void KifuListObserver::SetSeconds(int index, int seconds) {
  if (!InRange(index)) return;
  QListWidgetItem* item = window_->List()->item(index);
  // The whole old value is passed as marks; ItemDataOf masks it to three bits, which drops the old
  // seconds and keeps the marks.
  item->setData(CKifuDlg::kItemDataRole, ItemDataOf(item->data(CKifuDlg::kItemDataRole).toInt(), seconds));
}

int KifuListObserver::GetSelection() { return window_ == nullptr ? -1 : window_->List()->currentRow(); }

int KifuListObserver::ItemData(int index) const {
  return InRange(index) ? window_->List()->item(index)->data(CKifuDlg::kItemDataRole).toInt() : -1;
}
