#pragma once

#include <QComboBox>

#include "app/board_design.h"
#include "view/option_controls.h"
#include "view/option_page.h"

// The piece set and the background by the board design's names, and the
// font size of the side windows.
class COptionPageDesign : public COptionPage {
 public:
  static constexpr int kSmallestFont = 6;
  static constexpr int kLargestFont = 36;

  COptionPageDesign(const BoardDesign& design, OptionSheetHost& host, QWidget* parent = nullptr);

  void Fill(const OptionsSheetValues& values) override;
  void Store(OptionsSheetValues& values) const override;
  bool Check() override { return fontPoint_->Check(host_); }

 private:
  OptionSheetHost& host_;
  QComboBox* koma_;
  QComboBox* background_;
  IntegerEdit* fontPoint_;
};
