#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class ComputerCall;
class DialogPort;

// Asks for a user's name; after IDOK the name is one the store accepts.
class CNewUserDlg : public QDialog {
 public:
  CNewUserDlg(QWidget* parent, DialogPort& dialogs, const std::string& title, const std::string& name,
              const std::vector<std::string>& users);
  std::string Name() const;  // CP932
  void accept() override;

 private:
  DialogPort& dialogs_;
  const std::vector<std::string>& users_;
  QLineEdit* edit_;
};

// Runs the engine's speed measurement with a progress bar: 0 with the
// measured speed, -1 when the measurement was refused. Esc and the close box
// wait for the result: the measurement cannot be stopped.
class CMachineSpeedDlg : public QDialog {
 public:
  using Start = std::function<int(QObject* window)>;  // 0 when refused
  CMachineSpeedDlg(QWidget* parent, Start start, std::function<void()> endMeasure);
  int exec() override;
  int MeasuredSpeed() const { return speed_; }
  void reject() override {}

 protected:
  bool event(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Start start_;
  std::function<void()> endMeasure_;
  QProgressBar* progress_;
  int timer_ = 0;
  int speed_ = 0;
  bool finished_ = false;
};

// A short advice with its show-again box.
class COnePointDlg : public QDialog {
 public:
  COnePointDlg(QWidget* parent, const std::string& text, bool showAgain);
  bool ShowAgain() const;

 private:
  QCheckBox* check_;
};

// The advice, while its setting is on; clearing the box switches the setting
// off for good.
void ShowOnePointAdvice(QWidget* parent, const char* text, int& setting);
