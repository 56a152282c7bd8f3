/*
 * Shows the updater's progress in a window and lets a job on a second thread drive it. QueuedFront
 * turns the job's calls into lambdas that run on the window's thread, so the job never touches a
 * widget itself. A prompt goes both ways: ShowPrompt sets waiting_, queues the text and sleeps on
 * pressed_, then Press, run by a button click, stores the button, clears waiting_ and wakes it.
 * mutex_ guards waiting_ and button_, which both threads use. jobRunning_ is used on the window's
 * thread and keeps the window open until JobEnded.
 */
#include "updater/window/update_dialog.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* kStepNames[4] = {"アップデートデータの展開"_sj, "翠嶺将棋の検索"_sj, "翠嶺将棋のアップデート"_sj,
                                       "終了処理"_sj};

// The system's text for a widget, its "\r\n" line breaks as "\n".
QString WidgetText(std::string_view cp932) {
  QString text = ToQt(cp932);
  text.replace("\r\n", "\n");
  return text;
}

}  // namespace

UpdateDialog::UpdateDialog() {
  setWindowTitle(WidgetText("翠嶺将棋アップデート"_sjv));
  setFont(QFont("IPAPGothic", 9));
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < 4; ++i) {
    marks_[i] = new QLabel(this);
    marks_[i]->setMinimumWidth(20);
    // Row 1 is kept for the edition line, so step 1 (i = 0) stands in row 0 and steps 2 to 4 (i =
    // 1 to 3) in rows 2 to 4.
    const int row = i == 0 ? 0 : i + 1;
    grid->addWidget(marks_[i], row, 0);
    grid->addWidget(new QLabel(WidgetText(kStepNames[i]), this), row, 1, 1, 2);
  }
  grid->addWidget(new QLabel(WidgetText("対象となる翠嶺将棋："_sjv), this), 1, 1);
  edition_ = new QLabel(this);
  grid->addWidget(edition_, 1, 2);
  message_ = new QPlainTextEdit(this);
  message_->setReadOnly(true);
  message_->setMinimumSize(420, 120);
  grid->addWidget(message_, 5, 0, 1, 3);
  ok_ = new QPushButton("OK", this);
  cancel_ = new QPushButton(WidgetText("キャンセル(&C)"_sjv), this);
  ok_->setEnabled(false);
  cancel_->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 6, 0, 1, 3);
  connect(ok_, &QPushButton::clicked, this, [this] { Press(kButtonOk); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Press(kButtonCancel); });
}

void UpdateDialog::Press(int button) {
  std::lock_guard lock(mutex_);
  // The first click clears waiting_, so a later one finds no prompt to answer and cannot overwrite
  // button_.
  if (!waiting_) return;
  waiting_ = false;
  button_ = button;
  ok_->setEnabled(false);
  cancel_->setEnabled(false);
  pressed_.notify_all();
}

void UpdateDialog::JobEnded() {
  // The flag must fall before close(), because closeEvent and reject both refuse while it is set.
  // QDialog's close handling then goes through reject, which emits finished.
  jobRunning_ = false;
  close();
}

void UpdateDialog::reject() {
  // Escape comes here without a close event, so the check in closeEvent alone would not hold the
  // window open.
  if (!jobRunning_) QDialog::reject();
}

void UpdateDialog::closeEvent(QCloseEvent* event) {
  if (jobRunning_) {
    event->ignore();
  } else {
    QDialog::closeEvent(event);
  }
}

// Steps count from 1 and marks_ from 0: step 4 reads marks_[3].
QString UpdateDialog::StepText(int step) const { return marks_[static_cast<size_t>(step - 1)]->text(); }
QString UpdateDialog::EditionText() const { return edition_->text(); }
QString UpdateDialog::MessageText() const { return message_->toPlainText(); }

void UpdateDialog::QueuedFront::SetStepMark(int step, StepMark mark) {
  // The text is captured by value because the queued lambda may run after this call has returned.
  const QString text = WidgetText(StepMarkText(mark));
  QMetaObject::invokeMethod(
      &dialog_, [d = &dialog_, step, text] { d->marks_[static_cast<size_t>(step - 1)]->setText(text); },
      Qt::QueuedConnection);
}

void UpdateDialog::QueuedFront::SetEditionName(const std::string& name) {
  const QString text = WidgetText(name);
  QMetaObject::invokeMethod(
      &dialog_, [d = &dialog_, text] { d->edition_->setText(text); }, Qt::QueuedConnection);
}

int UpdateDialog::QueuedFront::ShowPrompt(const std::string& text, int mode) {
  const bool waits = mode == kPromptOk || mode == kPromptOkCancel;
  {
    // waiting_ is set before the buttons are enabled; in the other order a quick click could be
    // dropped by Press and leave the job asleep.
    std::lock_guard lock(dialog_.mutex_);
    dialog_.waiting_ = waits;
  }
  const QString shown = WidgetText(text);
  QMetaObject::invokeMethod(
      &dialog_,
      [d = &dialog_, shown, waits, mode] {
        d->message_->setPlainText(shown);
        d->ok_->setEnabled(waits);
        d->cancel_->setEnabled(mode == kPromptOkCancel);
      },
      Qt::QueuedConnection);
  // A mode without buttons returns 0 at once and leaves its text on show.
  if (!waits) return 0;
  int button;
  {
    std::unique_lock lock(dialog_.mutex_);
    // The condition is tested under the lock, so a press that came before the wait began is not
    // missed and a spurious wake-up does not end it.
    dialog_.pressed_.wait(lock, [this] { return !dialog_.waiting_; });
    button = dialog_.button_;
  }
  // Queued calls run in the order they were posted, so this clears the old prompt before the text
  // of a following one appears.
  QMetaObject::invokeMethod(
      &dialog_,
      [d = &dialog_] {
        d->message_->clear();
        d->ok_->setEnabled(false);
        d->cancel_->setEnabled(false);
      },
      Qt::QueuedConnection);
  return button;
}

std::optional<std::string> UpdateDialog::QueuedFront::AskExecutable(const std::string& filterLabel,
                                                                    const std::string& pattern) {
  const QString filter = WidgetText(filterLabel) + " (" + QString::fromStdString(pattern) + ")";
  QString chosen;
  // The job sleeps until the file dialog closes, which is why the lambda may write to chosen by
  // reference. On the window's own thread this blocking call would deadlock.
  QMetaObject::invokeMethod(
      &dialog_,
      [d = &dialog_, filter, &chosen] { chosen = QFileDialog::getOpenFileName(d, QString(), QString(), filter); },
      Qt::BlockingQueuedConnection);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}
