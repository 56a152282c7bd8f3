#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include "view/option_page.h"

// The hint level, the board's helpers, the replay pause and the animation.
class COptionPageOther : public COptionPage {
 public:
  explicit COptionPageOther(QWidget* parent = nullptr);

  void Fill(const OptionsSheetValues& values) override;
  void Store(OptionsSheetValues& values) const override;

 private:
  void UpdateLabels();

  QComboBox* hintLevel_;
  QCheckBox* showRange_;
  QCheckBox* tellOute_;
  QSlider* kifuSpeed_;
  QLabel* kifuSpeedLabel_;
  QSlider* animationSpeed_;
  QLabel* animationSpeedLabel_;
  int filledKifuSpeed_ = 0;  // the bars' positions after Fill
  int filledAnimationSpeed_ = 0;
  QCheckBox* animGame_;
  QCheckBox* animPlay_;
  QCheckBox* animEdit_;
};
