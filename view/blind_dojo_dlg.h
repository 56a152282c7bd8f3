#pragma once

#include "view/modal_dialog.h"

class QComboBox;
class QLabel;

// The blindfold dojo's level choice: the levels opened so far, with the
// rules of the one selected.
class CBlindDojoDlg : public CModalDialog {
 public:
  static constexpr int kLevels = 8;
  static constexpr int kRules = 5;

  explicit CBlindDojoDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void OnSelchangeLevel(int selection);
  void accept() override;

  int levelCount = 1;    // how many levels may be chosen, 1 to 8
  int currentLevel = 0;  // selected on opening
  int chosenLevel = -1;  // on IDOK

  // The level's name and its five rule texts (CP932).
  static const char* LevelName(int level);
  static const char* RuleText(int level, int rule);

 private:
  QComboBox* level_;
  QLabel* rules_[kRules];
};
