/*
 * Runs the job on a worker thread beside the event loop and returns its code, which is read only
 * after join() has ended the worker.
 */
#include "updater/window/update_window.h"

#include <QApplication>
#include <thread>

int RunInWindow(UpdateDialog& dialog, const std::function<int(UpdateFront&)>& job) {
  int code = 0;
  dialog.show();
  std::thread worker([&] {
    code = job(dialog.Front());
    QMetaObject::invokeMethod(
        &dialog, [&dialog] { dialog.JobEnded(); }, Qt::QueuedConnection);
  });
  // Connecting after the worker has started is early enough, since the queued JobEnded cannot run
  // before exec() handles events.
  QObject::connect(&dialog, &QDialog::finished, qApp, [] { QApplication::quit(); });
  QApplication::exec();
  worker.join();
  return code;
}
