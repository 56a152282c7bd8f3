#pragma once

// The controls of the option pages, each named by its control id.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "view/option_sheet_host.h"

// The id as the control's object name.
QString ControlName(int id);

QCheckBox* MakeCheck(int id, const char* text, QWidget* parent);
// A drop-down list of the CP932 items.
QComboBox* MakeCombo(int id, const std::vector<std::string>& items, QWidget* parent);
QLabel* MakeLabel(const char* text, QWidget* parent, int id = 0);

void SetChecked(QCheckBox* box, int value);
int CheckedValue(const QCheckBox* box);
// The stored index when the list has no entry selected.
int ComboValue(const QComboBox* combo, int stored);

// An edit taking digits only, read as an integer on OK, in a range or not.
class IntegerEdit : public QLineEdit {
 public:
  IntegerEdit(int id, QWidget* parent);

  void SetRange(int low, int high) { range_ = {low, high}; }
  void SetValue(int value);
  // The value when Check passed.
  int Value() const;
  // False, with the framework's message and the focus on the edit, when
  // the text is no integer or out of the range.
  bool Check(OptionSheetHost& host);
  // The same with the message told through `tell`.
  bool Check(const std::function<void(const MessageBoxRequest&)>& tell);

 private:
  struct Range {
    int low, high;
  };
  std::optional<Range> range_;
};
