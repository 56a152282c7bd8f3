#pragma once

#include <QPoint>
#include <optional>
#include <string>
#include <vector>

#include "view/modal_dialog.h"

class QListWidget;

// 分岐選択: one of the next moves at a branch, the dialog's corner at a
// given screen point. It ends with the chosen index, or -1 when cancelled.
class CBranchSelectDlg : public CModalDialog {
 public:
  explicit CBranchSelectDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  // Ends with the selected entry; does nothing without one.
  void accept() override;
  void reject() override { done(-1); }

  const std::vector<std::string>* texts = nullptr;  // CP932, in list order
  // The screen point of the top-left corner; without one the dialog is
  // centred over the main window.
  std::optional<QPoint> place;

 private:
  QListWidget* list_;
};
