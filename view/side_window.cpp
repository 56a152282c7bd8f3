/*
 * Shifts a tool window by the same offset as the main window, and shows it without taking the
 * focus.
 */
#include "view/side_window.h"

CSideWindow::CSideWindow(QWidget* owner, const char* resourceId) : QDialog(owner, Qt::Tool) {
  setObjectName(resourceId);
  setModal(false);
  setAttribute(Qt::WA_ShowWithoutActivating);
}

void CSideWindow::FollowMainWindow(QPoint mainTopLeft) {
  if (mainTopLeft == reference_) return;
  move(pos() + (mainTopLeft - reference_));
  update();
  reference_ = mainTopLeft;
}
