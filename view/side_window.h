#pragma once
#include <QDialog>
#include <QPoint>

// A tool window beside the board that follows the main window: it keeps the
// main window's screen position of its last placement as its reference.
class CSideWindow : public QDialog {
 public:
  CSideWindow(QWidget* owner, const char* resourceId);
  // Moves the window by the main window's displacement since the reference,
  // once for each new position.
  void FollowMainWindow(QPoint mainTopLeft);
  void SetReference(QPoint mainTopLeft) { reference_ = mainTopLeft; }
  QPoint Reference() const { return reference_; }

 protected:
  // Esc and the close box hide the window; it lives as long as the view.
  void reject() override { hide(); }

 private:
  QPoint reference_;
};
