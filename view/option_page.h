#pragma once

// A page of the options sheet over the sheet's copies of the settings.

#include <QWidget>

#include "app/dialog_port.h"

class COptionPage : public QWidget {
 public:
  using QWidget::QWidget;

  // The controls from the copies.
  virtual void Fill(const OptionsSheetValues& values) = 0;
  // The copies from the controls; called once Check passed.
  virtual void Store(OptionsSheetValues& values) const = 0;
  // False, after telling the user, when a control holds what cannot be stored.
  virtual bool Check() { return true; }
};
