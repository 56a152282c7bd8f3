#pragma once
#include <QDialog>
#include <QImage>
#include <QRect>
#include <array>
#include <string>

#include "app/board_design.h"

// The start menu's items over its picture: ten items (0-9) that light up
// under the mouse and are chosen by a press and a release over the same
// item, and the start-up toggle (10).
class StartMenuItems {
 public:
  static constexpr int kToggle = 10;
  explicit StartMenuItems(const DesignMenu& layout, bool toggle);
  int HitTest(QPoint point) const;
  // Each returns whether the picture changed.
  bool HoverAt(QPoint point);
  void PressAt() { pressed_ = hot_; }
  // The chosen item 0-9, or -1.
  int ReleaseAt(QPoint point);
  int Hot() const { return hot_; }
  bool Toggle() const { return toggle_; }
  const QRect& Rect(int item) const { return rects_[item]; }

 private:
  std::array<QRect, 11> rects_{};
  int hot_ = -1, pressed_ = -1;
  bool toggle_;
};

// The start menu: its picture with the items lit from a second picture.
class CStartMenuDlg : public QDialog {
 public:
  CStartMenuDlg(QWidget* mainWindow, const DesignMenu& layout, const std::string& installFolder, bool toggle);
  int ChosenItem() const { return chosen_; }
  bool Toggle() const { return items_.Toggle(); }
  QRect ItemRect(int item) const { return items_.Rect(item); }
  // Whether both pictures loaded.
  bool HasPictures() const { return !normal_.isNull() && !lit_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  StartMenuItems items_;
  QImage normal_, lit_;
  int chosen_ = -1;
};
