#pragma once

#include "view/modal_dialog.h"

class QRadioButton;

// The level of a joseki dojo game: three radios, the ones above the highest
// level allowed disabled.
class CLevelSelectDlg : public CModalDialog {
 public:
  explicit CLevelSelectDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void accept() override;

  int mode = 0;          // 0 the untimed course, 1 the timed course
  int highestLevel = 0;  // 0 to 2
  int chosenLevel = -1;  // preselected when 0 to 2; the radio chosen on IDOK

 private:
  QRadioButton* radios_[3];
};
