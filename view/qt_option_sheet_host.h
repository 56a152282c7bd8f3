#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "view/option_sheet_host.h"
#include "view/startup_dialogs.h"

class ComputerCall;

// The options sheet's requests as the program's own dialogs: the dialog
// port's message boxes, CNewUserDlg and CMachineSpeedDlg over the window.
class QtOptionSheetHost : public OptionSheetHost {
 public:
  QtOptionSheetHost(QWidget* parent, DialogPort& dialogs, CMachineSpeedDlg::Start startMeasure,
                    std::function<void()> endMeasure);

  int MessageBox(const MessageBoxRequest& request) override { return dialogs_.MessageBox(request); }
  std::optional<std::string> AskUserName(const std::string& title, const std::string& name,
                                         const std::vector<std::string>& users) override;
  std::optional<int> MeasureMachineSpeed() override;

 private:
  QPointer<QWidget> parent_;
  DialogPort& dialogs_;
  CMachineSpeedDlg::Start startMeasure_;
  std::function<void()> endMeasure_;
};

// What the program runs the sheet over.
struct ProgramOptionSheet {
  QWidget* frame;  // the main window
  DialogPort& dialogs;
  UserStore& store;
  AppSettings& settings;
  const BoardDesign& design;
  bool soundAvailable;
  ComputerCall& computer;
  std::string installFolder;  // the system's form, for the speed measurement
};

// The options sheet over the program's own dialogs: IDOK or IDCANCEL as
// CSetOptionDlg::DoModal.
int RunOptionsSheet(OptionsSheetValues& values, const ProgramOptionSheet& program);
