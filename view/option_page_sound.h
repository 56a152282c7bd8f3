#pragma once

#include <QCheckBox>
#include <QComboBox>

#include "view/option_page.h"

// The sound flags and the voice set. Without a sound player every control
// stays disabled.
class COptionPageSound : public COptionPage {
 public:
  COptionPageSound(bool soundAvailable, QWidget* parent = nullptr);

  void Fill(const OptionsSheetValues& values) override;
  void Store(OptionsSheetValues& values) const override;

 private:
  void UpdateEnabling();

  bool soundAvailable_;
  QCheckBox* flags_[7];  // in the order of the sound flags
  QComboBox* voice_;
};
