#pragma once

#include "view/modal_dialog.h"

class IntegerEdit;
class QCheckBox;
class QRadioButton;

// 棋譜解析: the mate search over the whole record or a range of plies, the
// seconds per move and what becomes of the mates found.
class CKifuAnalysisDlg : public CModalDialog {
 public:
  explicit CKifuAnalysisDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  // Refuses seconds outside 1-65535 and a range that does not fit the
  // record, leaving the dialog open.
  void accept() override;

  int moves = 0;  // the record's length: the largest last ply
  bool mateInComments = false;
  bool mateMoves = false;
  int seconds = 0;
  int rangeChoice = -1;  // 0 all, 1 the plies below
  int firstPly = 0;
  int lastPly = 0;

 private:
  void ApplyRangeRule();
  bool ReadNumber(IntegerEdit* edit, int& value);

  QCheckBox* mateInComments_;
  QCheckBox* mateMoves_;
  IntegerEdit* seconds_;
  QRadioButton* all_;
  QRadioButton* range_;
  IntegerEdit* firstPly_;
  IntegerEdit* lastPly_;
};
