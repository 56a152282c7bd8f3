/*
 * Makes the option pages' controls from an id and a text, and converts between stored integers and
 * what a control shows. A page puts settings in through SetChecked or SetValue and takes them out
 * through CheckedValue, ComboValue or Value. IntegerEdit adds a check that has to pass before its
 * Value means anything, since toInt gives 0 for text it cannot convert.
 */
#include "view/option_controls.h"

#include <QLabel>
#include <QRegularExpressionValidator>
#include <climits>
#include <cstdio>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

QString ControlName(int id) { return QString::number(id); }

QCheckBox* MakeCheck(int id, const char* text, QWidget* parent) {
  auto* box = new QCheckBox(ToQt(text), parent);
  box->setObjectName(ControlName(id));
  return box;
}

QComboBox* MakeCombo(int id, const std::vector<std::string>& items, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(ControlName(id));
  for (const std::string& item : items) combo->addItem(ToQt(item));
  return combo;
}

QLabel* MakeLabel(const char* text, QWidget* parent, int id) {
  auto* label = new QLabel(ToQt(text), parent);
  if (id != 0) label->setObjectName(ControlName(id));
  return label;
}

void SetChecked(QCheckBox* box, int value) { box->setChecked(value != 0); }
int CheckedValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// Setting a combo to an index past its list leaves nothing selected: with 3 entries a stored 5
// gives -1, and 5 is returned unchanged.
int ComboValue(const QComboBox* combo, int stored) {
  return combo->currentIndex() < 0 ? stored : combo->currentIndex();
}

IntegerEdit::IntegerEdit(int id, QWidget* parent) : QLineEdit(parent) {
  setObjectName(ControlName(id));
  // The pattern admits empty text so that the field can be cleared while typing; Check refuses it
  // later. Validators do not filter setText.
  setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
}

void IntegerEdit::SetValue(int value) { setText(QString::number(value)); }

int IntegerEdit::Value() const { return text().toInt(); }

bool IntegerEdit::Check(OptionSheetHost& host) {
  return Check([&host](const MessageBoxRequest& request) { host.MessageBox(request); });
}

bool IntegerEdit::Check(const std::function<void(const MessageBoxRequest&)>& tell) {
  // The edit takes digits only: text that does not parse is empty or longer
  // than any integer (or was set from outside).
  bool parsed = false;
  const qlonglong value = text().toLongLong(&parsed);
  const bool inInt = parsed && value >= INT_MIN && value <= INT_MAX;
  std::string message;
  // With a range of 6 to 36, "40" and "3000000000" get the range message, the latter because it
  // exceeds an int. Empty text gets the plain one below.
  if (range_ && !text().isEmpty() && (!inInt || value < range_->low || value > range_->high)) {
    char line[128];
    std::snprintf(line, sizeof line, "%d から %d までの整数を入力してください。"_sj, range_->low, range_->high);
    message = line;
  } else if (!inInt) {
    message = "整数を入力してください。"_sj;
  }
  if (message.empty()) return true;
  tell({message, "", MessageButtons::kOk, MessageIcon::kExclamation});
  setFocus();
  selectAll();
  return false;
}
