/*
 * Feeds a script's queued answers to Qt dialogs as they open. Lines are parsed and queued per
 * kind; when a window opens, the next answer of its kind is taken at once, but applied from a zero
 * timer, so the window's own event loop is running by then. General dialogs go through Apply,
 * which sets controls step by step and then presses a result button; message boxes and file
 * dialogs have shorter paths of their own. A name that cannot be matched is printed and remembered
 * in a flag, while the window is still answered or cancelled so that the program can go on.
 */
#include "tools/ui_script/dialog_answers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <sstream>

namespace {

// The whole text must be the number: "12" gives 12, but "12x" stops after two characters and gives
// nullopt. Empty or out-of-range text makes stoi throw, which also ends as nullopt.
std::optional<int> Number(const std::string& text) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

const char* RoleName(QMessageBox::ButtonRole role) {
  switch (role) {
    case QMessageBox::AcceptRole: return "accept";
    case QMessageBox::RejectRole: return "reject";
    case QMessageBox::DestructiveRole: return "destructive";
    case QMessageBox::ActionRole: return "action";
    case QMessageBox::HelpRole: return "help";
    case QMessageBox::YesRole: return "yes";
    case QMessageBox::NoRole: return "no";
    case QMessageBox::ApplyRole: return "apply";
    case QMessageBox::ResetRole: return "reset";
    default: return "";
  }
}

const char* StandardName(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return "ok";
    case QMessageBox::Cancel: return "cancel";
    case QMessageBox::Yes: return "yes";
    case QMessageBox::No: return "no";
    case QMessageBox::Abort: return "abort";
    case QMessageBox::Retry: return "retry";
    case QMessageBox::Ignore: return "ignore";
    case QMessageBox::Close: return "close";
    default: return "";
  }
}

// The button of the box that the word names: its caption (without the
// mnemonic's "&"), its standard name or its role.
QAbstractButton* ButtonNamed(QMessageBox& box, const std::string& word) {
  // Three passes, so a caption on any button wins over a standard name, and that over a role. The
  // caption is compared with its case: "yes" misses "&Yes" here and is found as a standard name in
  // the second pass. Among buttons that share a role the first one wins.
  const QString caption = QString::fromStdString(word);
  for (QAbstractButton* button : box.buttons()) {
    if (QString(button->text()).remove('&') == caption) return button;
  }
  for (QAbstractButton* button : box.buttons()) {
    if (word == StandardName(box.standardButton(button))) return button;
  }
  for (QAbstractButton* button : box.buttons()) {
    if (word == RoleName(box.buttonRole(button))) return button;
  }
  return nullptr;
}

// What a control holds, as the script would set it.
std::string ValueOf(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->isChecked() ? "1" : "0";
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) return text->toPlainText().toStdString();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // Index and text, such as "1 Fast", whereas SetControl takes the index alone.
    return std::to_string(combo->currentIndex()) + " " + combo->currentText().toStdString();
  }
  if (auto* slider = qobject_cast<QAbstractSlider*>(control)) return std::to_string(slider->value());
  if (auto* spin = qobject_cast<QSpinBox*>(control)) return std::to_string(spin->value());
  // The row within its parent, so for a nested tree item the folders above it are not shown; -1
  // when there is no current item.
  if (auto* list = qobject_cast<QAbstractItemView*>(control)) return std::to_string(list->currentIndex().row());
  return "?";
}

// "ID" or "ID:X,Y": a left click at the control's centre or at X,Y in it,
// on the window that the user would hit there (a picture drawn by the
// dialog itself lets the mouse through).
bool Click(QDialog& dialog, const std::string& value) {
  const std::size_t colon = value.find(':');
  auto* control = dialog.findChild<QWidget*>(QString::fromStdString(value.substr(0, colon)));
  if (control == nullptr || !control->isVisible()) return false;
  QPoint at = control->rect().center();
  if (colon != std::string::npos) {
    const std::size_t comma = value.find(',', colon);
    // For "pic:12,30" the colon is at 3 and the comma at 6, so x is the two characters from 4 and
    // y starts at 7. Without a comma x runs to the end, y is nullopt and the click is refused.
    const std::optional<int> x = Number(value.substr(colon + 1, comma - colon - 1));
    const std::optional<int> y = comma == std::string::npos ? std::nullopt : Number(value.substr(comma + 1));
    if (!x || !y) return false;
    at = {*x, *y};
  }
  // The point goes from the control's coordinates to the dialog's and then to those of the widget
  // hit, which need not be the control.
  const QPoint inDialog = control->mapTo(&dialog, at);
  QWidget* target = dialog.childAt(inDialog);
  if (target == nullptr) target = &dialog;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&dialog, inDialog));
  return true;
}

// Selects the item at the rows, one a level from the top ("2/0"), opening
// the folders above it; false when there is no such item.
bool SelectTreeItem(QTreeView& tree, const std::string& rows) {
  const QAbstractItemModel* model = tree.model();
  if (model == nullptr) return false;
  QModelIndex item;
  std::istringstream in(rows);
  // For "2/0", row 2 is checked against the top level, then row 0 against the children of that
  // item. Empty text never enters the loop, leaves the item invalid and is refused below.
  for (std::string row; std::getline(in, row, '/');) {
    const std::optional<int> number = Number(row);
    if (!number || *number < 0 || *number >= model->rowCount(item)) return false;
    // Only the items above the chosen one are opened; the last one keeps its state.
    if (item.isValid()) tree.expand(item);
    item = model->index(*number, 0, item);
  }
  if (!item.isValid()) return false;
  tree.setCurrentIndex(item);
  return true;
}

}  // namespace

bool DialogAnswers::Add(const std::string& line) {
  std::optional<AnswerLine> parsed = ParseAnswerLine(line);
  if (!parsed) return false;
  // Checked before queueing, so a refused line leaves the queues as they were.
  for (const AnswerStep& step : parsed->steps) {
    if (step.key.empty()) return false;
  }
  queued_[parsed->kind].push_back(std::move(parsed->steps));
  return true;
}

// Each answer is handed out once, in the order in which the lines of its kind were added.
std::optional<AnswerSteps> DialogAnswers::Take(const std::string& kind) {
  std::deque<AnswerSteps>& queue = queued_[kind];
  if (queue.empty()) return std::nullopt;
  AnswerSteps steps = std::move(queue.front());
  queue.pop_front();
  return steps;
}

// Only records the failure; the caller carries on. The flag is never cleared, so the player stops
// the script at the line during which it sees it.
void DialogAnswers::Fail(const std::string& kind, const std::string& what) {
  out_ << "ui_script: " << kind << " has no " << what << std::endl;
  failed_ = true;
}

void DialogAnswers::AnswerDialog(QDialog& dialog, const std::string& kind) {
  QPointer<QDialog> window(&dialog);
  // Taken now and not in the timer, so answers are matched to dialogs in the order these open.
  // With no answer the steps are empty, and Apply then just presses button "1".
  const AnswerSteps steps = Take(kind).value_or(AnswerSteps{});
  // The dialog is the timer's context, so the call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, &dialog, [this, window, kind, steps] {
    if (window) Apply(*window, kind, steps);
  });
}

// The steps in order, then the result button. What the steps and the button
// open is answered by the watcher while they run.
void DialogAnswers::Apply(QDialog& dialog, const std::string& kind, const AnswerSteps& steps) {
  // A step can close or even destroy the dialog, so this guard is asked again before each step and
  // after the final click.
  QPointer<QDialog> window(&dialog);
  std::string result = "1";
  for (const AnswerStep& step : steps) {
    if (!window) return;
    // Only remembered here: the button is pressed after all other steps, wherever "result" stands
    // in the line, and the last one given counts.
    if (step.key == "result") result = step.value;
    else if (step.key == "show") Show(dialog, step.value);
    else if (!SetControl(dialog, step)) Fail(kind, step.key + "=" + step.value);
  }
  // A step ended it (a click on a picture that chooses), or the program closes it.
  if (!window || !window->isVisible() || result == "none") return;
  auto* button = dialog.findChild<QAbstractButton*>(QString::fromStdString(result));
  if (button == nullptr) {
    // The dialog is cancelled as well, since its modal loop would otherwise keep waiting for a
    // button.
    Fail(kind, "button " + result);
    dialog.reject();
    return;
  }
  button->click();
  if (!window || !window->isVisible()) return;
  // Still open: the dialog refused what it holds.
  if (std::optional<AnswerSteps> next = Take(kind)) Apply(*window, kind, *next);
  else window->reject();
}

// Returns false when the step cannot be applied, which Apply reports. "page", "press" and "click"
// are tested before object names, so a control with one of these names cannot be set.
bool DialogAnswers::SetControl(QDialog& dialog, const AnswerStep& step) {
  const QString value = QString::fromStdString(step.value);
  const std::optional<int> number = Number(step.value);
  if (step.key == "page") {
    auto* tabs = dialog.findChild<QTabWidget*>();
    if (tabs == nullptr || !number || *number < 0 || *number >= tabs->count()) return false;
    tabs->setCurrentIndex(*number);
    return true;
  }
  if (step.key == "press") {
    auto* button = dialog.findChild<QAbstractButton*>(value);
    if (button == nullptr || !button->isEnabled()) return false;
    button->click();
    return true;
  }
  if (step.key == "click") return Click(dialog, step.value);
  QWidget* control = dialog.findChild<QWidget*>(QString::fromStdString(step.key));
  if (control == nullptr || !control->isEnabled()) return false;
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // Clicked as the user would, so that what hangs on the click follows.
    if (!button->isCheckable() || (step.value != "1" && step.value != "0")) return false;
    // Clicked only when the state differs; a click on a box that is already checked would uncheck
    // it.
    if (button->isChecked() != (step.value == "1")) button->click();
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // Typed over the old text: the edit's validator has its say.
    edit->selectAll();
    // Unlike setText, insert validates the result. A refused text still counts as an applied step;
    // "show" tells what the edit really holds.
    edit->insert(value);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
    text->setPlainText(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (!number || *number < 0 || *number >= combo->count()) return false;
    combo->setCurrentIndex(*number);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so handlers tied to it
    // need this. It is sent even when the index stays the same.
    Q_EMIT combo->activated(*number);
  } else if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
    // Dragged there and released.
    if (!number) return false;
    // While the slider is down the new position is reported as a drag, and the release commits it
    // even without tracking. Qt bounds the position to the slider's range, so a number outside it
    // is no failure.
    slider->setSliderDown(true);
    slider->setSliderPosition(*number);
    slider->setSliderDown(false);
  } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
    if (!number) return false;
    // The spin box also bounds the value to its range.
    spin->setValue(*number);
  } else if (auto* tree = qobject_cast<QTreeView*>(control); tree != nullptr && !number) {
    // Paths such as "2/0" come here; a plain "2" is a number and falls to the list branch below,
    // which selects that top-level row.
    return SelectTreeItem(*tree, step.value);
  } else if (auto* list = qobject_cast<QAbstractItemView*>(control)) {
    if (!number || list->model() == nullptr || *number < 0 || *number >= list->model()->rowCount()) return false;
    list->setCurrentIndex(list->model()->index(*number, 0));
  } else {
    return false;
  }
  return true;
}

// A control that is not found prints "?" and does not fail the script, so a script can also show
// that one is absent.
void DialogAnswers::Show(QDialog& dialog, const std::string& id) {
  if (id == "page") {
    auto* tabs = dialog.findChild<QTabWidget*>();
    out_ << "control page " << (tabs ? std::to_string(tabs->currentIndex()) : "?") << std::endl;
    return;
  }
  QWidget* control = dialog.findChild<QWidget*>(QString::fromStdString(id));
  out_ << "control " << id << " " << (control ? ValueOf(control) : "?") << std::endl;
}

void DialogAnswers::AnswerMessageBox(QMessageBox& box) {
  QPointer<QMessageBox> window(&box);
  const std::optional<AnswerSteps> answer = Take("question");
  QTimer::singleShot(0, &box, [this, window, answer] {
    if (!window) return;
    QAbstractButton* button = window->defaultButton();
    if (answer) {
      const std::string& word = answer->front().value;
      // An unknown word is recorded as a failure, but the default button is still pressed so that
      // the box closes.
      if (QAbstractButton* named = ButtonNamed(*window, word)) button = named;
      else Fail("message box", "button " + word);
    }
    // Without a default button the first one is used.
    if (button == nullptr && !window->buttons().isEmpty()) button = window->buttons().front();
    if (button != nullptr) button->click();
  });
}

void DialogAnswers::AnswerFileDialog(QFileDialog& dialog) {
  QPointer<QFileDialog> window(&dialog);
  const std::optional<AnswerSteps> answer = Take("file");
  QTimer::singleShot(0, &dialog, [window, answer] {
    if (!window) return;
    // No queued answer counts as "cancel".
    if (!answer || answer->front().value == "cancel") return window->reject();
    // Typed into the name field, as the user would: the dialog reads its
    // folder only later.
    const QString path = QString::fromStdString(answer->front().value);
    // "fileNameEdit" is the name field of Qt's own file dialog; where there is none, selectFile is
    // used instead.
    if (auto* name = window->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
    else window->selectFile(path);
    // accept is protected in QFileDialog but public in QDialog; being virtual, it still runs the
    // file dialog's version.
    static_cast<QDialog*>(window.data())->accept();  // as the dialog's own button
  });
}
