/*
 * Runs the options sheet over the program's real dialogs and engine. The host answers the sheet's
 * requests with modal dialogs, and RunOptionsSheet supplies it with two callbacks that start and
 * end the speed measurement.
 */
#include "view/qt_option_sheet_host.h"

#include <memory>

#include "app/computer_call.h"
#include "view/private_event.h"
#include "view/set_option_dlg.h"

QtOptionSheetHost::QtOptionSheetHost(QWidget* parent, DialogPort& dialogs, CMachineSpeedDlg::Start startMeasure,
                                     std::function<void()> endMeasure)
    : parent_(parent), dialogs_(dialogs), startMeasure_(std::move(startMeasure)), endMeasure_(std::move(endMeasure)) {}

std::optional<std::string> QtOptionSheetHost::AskUserName(const std::string& title, const std::string& name,
                                                          const std::vector<std::string>& users) {
  CNewUserDlg dialog(parent_, dialogs_, title, name, users);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Name();
}

std::optional<int> QtOptionSheetHost::MeasureMachineSpeed() {
  CMachineSpeedDlg dialog(parent_, startMeasure_, endMeasure_);
  // The codes are the reverse of the dialog above: 0 is the result that yields a speed, anything
  // else gives nothing.
  if (dialog.exec() != 0) return std::nullopt;
  return dialog.MeasuredSpeed();
}

int RunOptionsSheet(OptionsSheetValues& values, const ProgramOptionSheet& program) {
  // Declared before host and sheet, so it is destroyed after both.
  std::unique_ptr<WindowMessageSink> speedSink;  // lives until the measurement answered
  QtOptionSheetHost host(
      program.frame, program.dialogs,
      [&](QObject* window) {
        // Starting another measurement destroys the previous sink, so the earlier one must be
        // finished with it by then.
        speedSink = std::make_unique<WindowMessageSink>(window);
        return program.computer.MeasureSpeed(speedSink.get(), program.installFolder.c_str());
      },
      [&] { program.computer.EndMeasure(); });
  // The sheet holds the host, whose callbacks refer to this function's locals; none of them may be
  // kept after the return.
  CSetOptionDlg sheet(values, {host, program.store, program.settings, program.design, program.soundAvailable},
                      program.frame);
  return sheet.DoModal();
}
