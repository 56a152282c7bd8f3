#pragma once

#include <QDialog>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "updater/update_job.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The updater's window: the marks of the four steps, the edition being
// updated, a message area and the OK and Cancel buttons, which are enabled
// only while a prompt waits for them. The update job runs on another thread
// and reaches the window through Front(): every call is queued to the
// window's thread, and a waiting prompt blocks the job until a button is
// pressed. The window cannot be closed while the job runs.
class UpdateDialog final : public QDialog {
 public:
  UpdateDialog();

  // The job's side; call its functions from the job's thread only.
  UpdateFront& Front() { return front_; }
  // Called on the window's thread when the job has ended.
  void JobEnded();

  // For tests: the texts the window shows.
  QString StepText(int step) const;
  QString EditionText() const;
  QString MessageText() const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class QueuedFront final : public UpdateFront {
   public:
    explicit QueuedFront(UpdateDialog& dialog) : dialog_(dialog) {}
    void SetStepMark(int step, StepMark mark) override;
    void SetEditionName(const std::string& name) override;
    int ShowPrompt(const std::string& text, int mode) override;
    std::optional<std::string> AskExecutable(const std::string& filterLabel, const std::string& pattern) override;

   private:
    UpdateDialog& dialog_;
  };

  void Press(int button);

  QueuedFront front_{*this};
  std::array<QLabel*, 4> marks_{};
  QLabel* edition_ = nullptr;
  QPlainTextEdit* message_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool jobRunning_ = true;

  // The prompt that waits for a button, shared by the two threads.
  std::mutex mutex_;
  std::condition_variable pressed_;
  bool waiting_ = false;
  int button_ = 0;
};
