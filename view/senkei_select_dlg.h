#pragma once

#include "view/modal_dialog.h"

class QRadioButton;

// The joseki dojo's strategy and time mode.
class CSenkeiSelectDlg : public CModalDialog {
 public:
  explicit CSenkeiSelectDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void accept() override;

  int strategy = -1;  // 0 相居飛車, 1 振飛車; -1 none checked
  int timeMode = -1;  // 0 通常（無制限）, 1 時間制限有り

 private:
  QRadioButton* strategies_[2];
  QRadioButton* timeModes_[2];
};
