#pragma once

#include <QPixmap>
#include <array>
#include <functional>
#include <string>

#include "app/app_settings.h"
#include "view/display_mode.h"
#include "view/modal_dialog.h"

class QLabel;

// All 45 certificates as icons by course: the one under the mouse is named,
// and a press and release on an earned one shows it. It changes nothing.
class CCertificateListDlg : public CModalDialog {
 public:
  CCertificateListDlg(QWidget* parent, std::string installFolder, DisplayMode display = {});

  void OnInitDialog() override;
  // In the dialog's coordinates.
  void OnMouseMove(QPoint point);
  void OnLButtonDown(QPoint point);
  void OnLButtonUp(QPoint point);

  const AppSettings* settings = nullptr;
  std::function<void()> fanfare;  // for the certificates it shows
  int pressedIcon = -1;
  int hoveredIcon = -1;

  // The certificate's icon static.
  QLabel* Icon(int certificate) const { return icons_[certificate]; }
  // The icon under a point of the dialog, -1 for none.
  int IconAt(QPoint point) const;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool Earned(int certificate) const;

  std::string installFolder_;
  DisplayMode display_;
  QLabel* name_;
  std::array<QLabel*, kCertificateCount> icons_{};
  QPixmap earnedIcon_, notEarnedIcon_;
};
