#pragma once

#include <string>

#include "view/modal_dialog.h"

class QComboBox;
class QLabel;

// The starting rank of a first visit to a graded dojo: ４級 to 初段.
class CRankChoiceDlg : public CModalDialog {
 public:
  explicit CRankChoiceDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void accept() override;

  // The dojo's rank index (0 ７級 ... 13 七段) of a choice 0 ４級 to 4 初段.
  static int RankIndexOfChoice(int choice) { return choice + 3; }

  std::string dojoName;  // CP932, the dojo's word followed by 道場
  int chosenRank = -1;   // the entry selected on opening; the choice on IDOK

 private:
  QLabel* name_;
  QComboBox* rank_;
};
