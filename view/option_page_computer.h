#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "view/option_controls.h"
#include "view/option_page.h"

// The computer's helpers, its measured speed (measured again on demand),
// the mate search's memory and the counting rule of an impasse.
class COptionPageComputer : public COptionPage {
 public:
  COptionPageComputer(OptionSheetHost& host, QWidget* parent = nullptr);

  void Fill(const OptionsSheetValues& values) override;
  void Store(OptionsSheetValues& values) const override;
  bool Check() override;
  // The speed shown, measured or as opened.
  int MachineSpeed() const { return machineSpeed_->Value(); }

 private:
  void Measure();

  OptionSheetHost& host_;
  QCheckBox* sakiyomi_;
  QCheckBox* kansou_;
  IntegerEdit* machineSpeed_;
  IntegerEdit* heapSize_;
  QLabel* heapRange_;
  QRadioButton* jishogi24_;
  QRadioButton* jishogi27_;
};
