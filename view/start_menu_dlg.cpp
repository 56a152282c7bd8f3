/*
 * Runs a picture menu in which mouse events drive a small state machine and painting only reads
 * it. A move sets the hot item, a press remembers it, and a release over the same item either
 * flips the toggle or closes the dialog with that item. The lit look comes from copying item
 * rectangles out of a second picture of the same layout.
 */
#include "view/start_menu_dlg.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/picture_names.h"
#include "platform/native_path.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/dib.h"

namespace {

QImage LoadMenuPicture(const std::string& installFolder, int index) {
  // Folders are tried in list order and the first picture that loads wins; if none does, the null
  // image makes HasPictures false.
  for (int depth : picture_names::kMenuDepthFolders) {
    CDib picture(32);
    if (picture.Load(installFolder + picture_names::MenuPicture(depth, index))) return picture.ToQImage();
  }
  return QImage();
}

}  // namespace

StartMenuItems::StartMenuItems(const DesignMenu& layout, bool toggle) : toggle_(toggle) {
  for (int i = 0; i < std::min<int>(layout.Count(), 11); ++i) {
    const DesignMenuItem& item = layout.items[i];
    // QRect's corner points are inclusive, so a right edge of 50 with left 10 gives columns 10 to
    // 49, width 40.
    rects_[i] = QRect(QPoint(item.left, item.top), QPoint(item.right - 1, item.bottom - 1));
  }
}

int StartMenuItems::HitTest(QPoint point) const {
  for (int i = 0; i < 11; ++i) {
    if (!rects_[i].isEmpty() && rects_[i].contains(point)) return i;
  }
  return -1;
}

bool StartMenuItems::HoverAt(QPoint point) {
  const int item = HitTest(point);
  // While a press is held the hot item stays frozen, so dragging lights nothing else.
  if (item == hot_ || pressed_ >= 0) return false;
  hot_ = item;
  return true;
}

int StartMenuItems::ReleaseAt(QPoint point) {
  const int item = HitTest(point);
  int chosen = -1;
  // A press outside the items leaves pressed_ at -1, which would equal a miss here without the
  // first test.
  if (item >= 0 && item == pressed_) {
    if (item == kToggle) toggle_ = !toggle_;
    else chosen = item;
  }
  // This must come before HoverAt, which refuses to change the hot item during a press.
  pressed_ = -1;
  HoverAt(point);
  return chosen;
}

CStartMenuDlg::CStartMenuDlg(QWidget* mainWindow, const DesignMenu& layout, const std::string& installFolder,
                             bool toggle)
    : QDialog(mainWindow), items_(layout, toggle) {
  setObjectName("134");
  setWindowTitle(ToQt("スタートメニュー"_sj));
  setMouseTracking(true);
  setFixedSize(layout.width, layout.height);
  normal_ = LoadMenuPicture(installFolder, 0);
  lit_ = LoadMenuPicture(installFolder, 1);
  if (mainWindow != nullptr) move(mainWindow->frameGeometry().center() - rect().center());
}

void CStartMenuDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!HasPictures()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  painter.drawImage(0, 0, normal_);
  const int hot = items_.Hot();
  if (hot >= 0 && hot < StartMenuItems::kToggle) painter.drawImage(items_.Rect(hot), lit_, items_.Rect(hot));
  if (items_.Toggle()) {
    const QRect& toggle = items_.Rect(StartMenuItems::kToggle);
    painter.drawImage(toggle, lit_, toggle);
  }
}

void CStartMenuDlg::mouseMoveEvent(QMouseEvent* event) {
  if (items_.HoverAt(event->position().toPoint())) update();
}

void CStartMenuDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A press comes where the pointer is, whether or not a move was seen there.
  if (items_.HoverAt(event->position().toPoint())) update();
  items_.PressAt();
}

void CStartMenuDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int chosen = items_.ReleaseAt(event->position().toPoint());
  update();
  if (chosen >= 0) {
    chosen_ = chosen;
    done(1);
  }
}
