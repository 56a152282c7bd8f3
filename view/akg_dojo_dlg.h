#pragma once

#include <string>

#include "app/app_settings.h"
#include "view/modal_dialog.h"

class QLabel;

// A graded dojo's next game, shown before it starts: IDOK 開始, IDYES
// 再入門 (after the user confirmed it), IDCANCEL.
class CAkgDojoDlg : public CModalDialog {
 public:
  explicit CAkgDojoDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void OnReEnter();
  void OnScoreList();

  // The caller's texts (CP932).
  std::string rankLine, recentResults, comment, conditions;
  int dojo = 0;  // 0 甘口, 1 辛口, 2 激辛
  const AkgDojoRecord* record = nullptr;

 private:
  QLabel* rank_;
  QLabel* recent_;
  QLabel* comment_;
  QLabel* conditions_;
};
