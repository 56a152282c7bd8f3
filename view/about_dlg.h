#pragma once
#include <QDialog>
#include <functional>
#include <string>

class QLabel;

// The version box: the system and memory lines and two links that light
// up under the pointer and open their page when pressed and released over
// the same link.
class CAboutDlg : public QDialog {
 public:
  // open: 0 the publisher's link (1110), 1 the developer's (1111).
  CAboutDlg(QWidget* parent, const std::string& systemLine, const std::string& memoryLine,
            std::function<void(int)> open);
  int HoveredLink() const { return hovered_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetHovered(int link);
  QLabel* links_[2];
  std::function<void(int)> open_;
  int hovered_ = -1, pressed_ = -1;
};
