#pragma once

#include <string>

#include "app/app_settings.h"
#include "view/display_mode.h"
#include "view/modal_dialog.h"

class CJosekiPanelStatic;
class QCheckBox;
class QLabel;
class QRadioButton;

// The joseki dojo's board of 16 lessons for one side: a press and release
// on a panel chooses its lesson and level (IDOK); 終了 leaves (IDCANCEL).
// やり直し covers the side's panels again and clears their results.
class CJosekiDojoDlg : public CModalDialog {
 public:
  static constexpr int kBoardWidth = 320;
  static constexpr int kBoardHeight = 360;

  CJosekiDojoDlg(QWidget* parent, std::string installFolder, DisplayMode display = {});

  void OnInitDialog() override;
  void StartPanel();
  void OnHover(int panel);
  void OnSideChanged(int side);
  void OnReset();
  void OnScores();

  // The board's progress in percent from the sum of its 16 states (0 to 48).
  static int ProgressPercent(int stateSum) { return stateSum * 25 / 12; }

  CJosekiPanelStatic& Board() { return *board_; }

  std::string caption;                 // CP932
  JosekiDojoRecord* record = nullptr;  // not owned
  int side = 0;                        // 0 先手, 1 後手
  bool replayAtStart = false;
  bool levelChoice = false;
  int panel = -1;        // the lesson chosen, on IDOK
  int chosenLevel = -1;  // its level 0 to 2, on IDOK
  int hoveredPanel = -1;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void ShowProgress();
  void ReadControls();
  int (&States())[kJosekiPanels][kJosekiSides];

  CJosekiPanelStatic* board_;
  QCheckBox* replay_;
  QCheckBox* levelChoice_;
  QRadioButton* sides_[2];
  QLabel* title_;
  QLabel* nextLevel_;
  QLabel* progress_;
};
