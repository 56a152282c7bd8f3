/*
 * Common parts of the modal dialogs: buttons named by control id, the closing row, centring, and
 * the message box behind the questions. A CModalDialog is filled and run by DoModal, while its
 * questions and sub-dialogs pass through the two hooks asker_ and runner_. By default these lead
 * to ShowMessageBox and to the sub-dialog's own DoModal.
 */
#include "view/modal_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

void SetControlId(QWidget* control, int id) { control->setObjectName(QString::number(id)); }

QPushButton* AddButton(QWidget* parent, int id, std::string_view cp932Text) {
  auto* button = new QPushButton(ToQt(cp932Text), parent);
  SetControlId(button, id);
  // Qt makes buttons in a dialog auto-default, so the focused one would take over Enter; switched
  // off, Enter stays with the button set as default.
  button->setAutoDefault(false);
  return button;
}

QHBoxLayout* AddClosingButtons(QDialog* dialog, QBoxLayout* top, std::string_view okText) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = AddButton(dialog, IDOK, okText);
  ok->setDefault(true);
  QPushButton* cancel = AddButton(dialog, IDCANCEL, "ｷｬﾝｾﾙ"_sjv);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  // reject() is virtual, so a CModalDialog ends here with IDCANCEL and not with Qt's 0.
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

void CentreOverFrame(QWidget* window) {
  QRect over;
  if (QWidget* parent = window->parentWidget()) {
    over = parent->window()->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    over = screen->availableGeometry();
  }
  // With neither a parent nor a screen there is nothing to centre on, and the window stays where
  // it is.
  if (over.isEmpty()) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(over.center());
  window->move(frame.topLeft());
}

CModalDialog::CModalDialog(QWidget* parent)
    : QDialog(parent), asker_(ShowMessageBox), runner_([](CModalDialog& dialog) { return dialog.DoModal(); }) {}

int CModalDialog::DoModal() {
  // Called here and not in the constructor, where a derived class's override would not be reached
  // and the caller's values would not be set yet.
  OnInitDialog();
  return exec();
}

// The runner of the opening dialog decides, not that of the dialog being opened.
int CModalDialog::Run(CModalDialog& dialog) { return runner_(dialog); }

int ShowMessageBox(QWidget* parent, const MessageBoxRequest& request) {
  QMessageBox box(parent);
  box.setText(ToQt(request.text));
  box.setWindowTitle(request.caption.empty() ? QGuiApplication::applicationDisplayName() : ToQt(request.caption));
  switch (request.icon) {
    case MessageIcon::kExclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::kInformation: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::kQuestion: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::kStop: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::kNone: break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    int code;
  };
  // The order matters: defaultButton is an index into this list, and its last entry is the
  // fallback result. A new MessageButtons value needs a case below, since an empty list would make
  // choices.size() - 1 wrap around.
  std::vector<Choice> choices;
  switch (request.buttons) {
    case MessageButtons::kOk: choices = {{QMessageBox::Ok, IDOK}}; break;
    case MessageButtons::kOkCancel: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MessageButtons::kYesNo: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MessageButtons::kYesNoCancel:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
  }
  QMessageBox::StandardButtons buttons;
  for (const Choice& c : choices) buttons |= c.button;
  box.setStandardButtons(buttons);
  // Clamps the index to the list: for yes/no, -1 becomes 0 (Yes) and 5 becomes 1 (No).
  const std::size_t first =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(request.defaultButton, 0)), choices.size() - 1);
  box.setDefaultButton(choices[first].button);
  const int pressed = box.exec();
  for (const Choice& c : choices) {
    if (pressed == c.button) return c.code;
  }
  // A result that matches none of the listed buttons counts as the last one: Cancel, No, or a lone
  // OK.
  return choices.back().code;
}
