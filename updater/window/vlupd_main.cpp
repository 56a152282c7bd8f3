// vlupd: the updater. Updates each installed edition that the update pack
// updpack.dat beside it covers, and exits with the job's result code.
#include <QApplication>

#include "updater/edition_table.h"
#include "updater/linux_system.h"
#include "updater/window/update_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  UpdateDialog dialog;
  LinuxSystem system;
  return RunInWindow(dialog, [&](UpdateFront& front) { return RunUpdate(system, front, DeployedEditions()); });
}
