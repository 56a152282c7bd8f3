// The game program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "view/display_check.h"
#include "view/main_frame.h"
#include "view/program_dialogs.h"
#include "view/qt_dialog_port.h"
#include "view/vls_app.h"

int main(int argc, char** argv) {
  // Tested before QApplication exists, because its constructor ends the process when it cannot
  // open a display.
  if (const char* problem = MissingDisplay()) {
    std::fprintf(stderr, "velshen4p2: %s\n", problem);
    return 1;
  }
  QApplication application(argc, argv);
  QtDialogPort dialogs;
  CVLSApp vls(dialogs);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A false result ends the program with status 0, without an event loop or Shutdown.
  if (!vls.InitInstance(args)) return 0;
  // Has to follow InitInstance: the binding dereferences the user store and the computer.
  BindProgramDialogs(dialogs, vls);
  const int status = application.exec();
  vls.Shutdown();
  return status;
}
