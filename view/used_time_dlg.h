#pragma once

#include "view/modal_dialog.h"

class IntegerEdit;
class QCheckBox;

// 時間設定: the seconds the current move took, for that move or for all.
class CUsedTimeDlg : public CModalDialog {
 public:
  explicit CUsedTimeDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  // Refuses text that is no integer and a negative number, leaving the
  // dialog open.
  void accept() override;

  int seconds = 0;
  bool allMoves = false;

 private:
  IntegerEdit* seconds_;
  QCheckBox* allMoves_;
};
