/*
 * Holds the dialogs for a new user's name, the speed measurement and a short advice. The name
 * dialog closes with acceptance only when UserNameProblem finds nothing wrong. The measurement
 * dialog starts its work from exec, counts seconds on a timer and ends when a private event brings
 * the result. The advice dialog reports its box, which ShowOnePointAdvice turns into the caller's
 * setting.
 */
#include "view/startup_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_port.h"
#include "app/private_message.h"
#include "app/user_list.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/private_event.h"

namespace {

QPushButton* AddButton(QBoxLayout* layout, const char* id, const char* text) {
  auto* button = new QPushButton(ToQt(text));
  button->setObjectName(id);
  layout->addWidget(button);
  return button;
}

constexpr int kProgressTimerPeriodMs = 1000;

}  // namespace

// users is kept by reference and read again at each accept, so the caller's list must outlive the
// dialog.
CNewUserDlg::CNewUserDlg(QWidget* parent, DialogPort& dialogs, const std::string& title, const std::string& name,
                         const std::vector<std::string>& users)
    : QDialog(parent), dialogs_(dialogs), users_(users) {
  setObjectName("143");
  setWindowTitle(ToQt(title));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(ToQt("ユーザ名を入力してください"_sj)));
  edit_ = new QLineEdit(ToQt(name));
  edit_->setObjectName("1028");
  layout->addWidget(edit_);
  auto* buttons = new QHBoxLayout;
  AddButton(buttons, "1", "OK")->setDefault(true);
  QPushButton* cancel = AddButton(buttons, "2", "ｷｬﾝｾﾙ"_sj);
  layout->addLayout(buttons);
  // The lookup by name works only after addLayout, which makes the buttons children of this
  // dialog.
  connect(findChild<QPushButton*>("1"), &QPushButton::clicked, this, &CNewUserDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CNewUserDlg::reject);
}

std::string CNewUserDlg::Name() const { return FromQt(edit_->text()); }

void CNewUserDlg::accept() {
  // A refused name is reported and the dialog stays open with the typed text, so the user can
  // correct it.
  if (const std::optional<std::string> problem = UserNameProblem(Name(), users_)) {
    MessageBoxRequest request;
    request.text = *problem;
    request.icon = MessageIcon::kExclamation;
    dialogs_.MessageBox(request);
    return;
  }
  QDialog::accept();
}

CMachineSpeedDlg::CMachineSpeedDlg(QWidget* parent, Start start, std::function<void()> endMeasure)
    : QDialog(parent), start_(std::move(start)), endMeasure_(std::move(endMeasure)) {
  setObjectName("165");
  setWindowTitle(ToQt("速度計測"_sj));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(ToQt(
      "コンピュータの処理速度を測定しています。\n\n計測には最大で30秒ほどかかりますので、\nしばらくお待ちください。"_sj)));
  progress_ = new QProgressBar;
  progress_->setObjectName("1161");
  progress_->setRange(0, 30);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  layout->addWidget(progress_);
}

int CMachineSpeedDlg::exec() {
  timer_ = startTimer(kProgressTimerPeriodMs);
  // The window is handed over as the receiver of the result. On refusal the timer is stopped and
  // the modal loop is never entered.
  if (start_(this) == 0) {
    killTimer(timer_);
    return -1;
  }
  return QDialog::exec();
}

bool CMachineSpeedDlg::event(QEvent* event) {
  if (const auto* message = dynamic_cast<const PrivateEvent*>(event);
      message != nullptr && message->Message() == private_message::WM_SPEED_MEASURED) {
    // The speed is stored before done ends the modal loop, so MeasuredSpeed is valid once exec
    // returns 0. Setting finished_ lets closeEvent accept a close from then on.
    killTimer(timer_);
    speed_ = static_cast<int>(message->WParam());
    endMeasure_();
    finished_ = true;
    done(0);
    return true;
  }
  return QDialog::event(event);
}

// One step a second fills the bar after 30 seconds; a longer measurement leaves it full, since the
// value is capped at 30.
void CMachineSpeedDlg::timerEvent(QTimerEvent*) { progress_->setValue(std::min(progress_->value() + 1, 30)); }

void CMachineSpeedDlg::closeEvent(QCloseEvent* event) {
  if (!finished_) event->ignore();
}

COnePointDlg::COnePointDlg(QWidget* parent, const std::string& text, bool showAgain) : QDialog(parent) {
  setObjectName("153");
  setWindowTitle(ToQt("ワンポイント"_sj));
  auto* layout = new QVBoxLayout(this);
  auto* advice = new QLabel(ToQt(text));
  advice->setObjectName("1112");
  advice->setWordWrap(true);
  // The program's icon beside the text, as the main window has it.
  auto* row = new QHBoxLayout;
  // Without a parent, or with a parent window that has no icon, the advice text stands alone in
  // the row.
  if (const QIcon icon = parent ? parent->window()->windowIcon() : QIcon(); !icon.isNull()) {
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(32));
    row->addWidget(picture, 0, Qt::AlignTop);
  }
  row->addWidget(advice, 1);
  layout->addLayout(row);
  check_ = new QCheckBox(ToQt("このダイアログを次回も表示する"_sj));
  check_->setObjectName("1111");
  check_->setChecked(showAgain);
  layout->addWidget(check_);
  QPushButton* ok = AddButton(layout, "1", "OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &COnePointDlg::accept);
  QApplication::beep();
}

bool COnePointDlg::ShowAgain() const { return check_->isChecked(); }

void ShowOnePointAdvice(QWidget* parent, const char* text, int& setting) {
  if (!setting) return;
  COnePointDlg dialog(parent, text, true);
  dialog.exec();
  // The result of exec is ignored, so clearing the box counts however the dialog is closed. The
  // setting is only ever cleared here, never set.
  if (!dialog.ShowAgain()) setting = 0;
}
