#pragma once

#include "view/modal_dialog.h"

class QComboBox;

// 特殊指し手の挿入: the kind of game-ending entry to insert, an index into
// SpecialSashiteChoices.
class CSpecialSashiteDlg : public CModalDialog {
 public:
  explicit CSpecialSashiteDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void accept() override;

  int choice = -1;  // the entry selected on opening; the choice on IDOK

 private:
  QComboBox* kinds_;
};
