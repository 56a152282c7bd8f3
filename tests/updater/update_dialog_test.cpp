/*
 * Runs the update through the real dialog with a simulated user, then checks what the dialog
 * showed and what happened to a fixture install. RunWindow passes the fixture's run to
 * RunInWindow, while a timer lets the user answer prompts and file dialogs along the way. App()
 * has to come before the first UpdateDialog, because Qt widgets need a QApplication.
 */
#include "updater/window/update_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include "tests/updater/update_fixture.h"
#include "updater/update_codes.h"
#include "updater/window/update_window.h"

// Fontconfig keeps its font cache until the process ends; the leak checker of
// the sanitizer build reads these suppressions.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

// The application is a function static, so the tests share one. argc and argv are static as well,
// because QApplication refers to them for as long as it lives. The offscreen platform is set only
// if the environment names none, so no display is needed.
QApplication& App() {
  static int argc = 1;
  static char name[] = "update_dialog_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// A user at the window: whenever a button is enabled, notes the message and
// presses OK, or Cancel for the prompts whose text holds `cancelAt`.
// A file dialog is answered with `pick`.
struct User {
  UpdateDialog& dialog;
  QString cancelAt;
  QStringList seen;  // "TEXT [ok]" or "TEXT [ok cancel]"
  QString pick;
  QStringList filters;  // of the file dialogs answered

  // The connected lambda holds `this`, so the User must outlive the timer; in RunWindow the timer
  // is a local and goes first.
  void Watch(QTimer& timer) {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      // An open file dialog is answered before the buttons are looked at, and the return keeps the
      // same tick from pressing one as well.
      if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        filters << files->nameFilters();
        files->selectFile(pick);
        static_cast<QDialog*>(files)->accept();  // public as a QDialog
        return;
      }
      if (!dialog.OkButton()->isEnabled()) return;
      // The text and the Cancel state are read before the click, since the click lets the update
      // go on and change them.
      const QString text = dialog.MessageText();
      const bool canCancel = dialog.CancelButton()->isEnabled();
      seen << text + (canCancel ? " [ok cancel]" : " [ok]");
      // An empty `cancelAt` is ruled out first: any text contains the empty string, so the user
      // would otherwise cancel every prompt that allows it.
      const bool cancel = canCancel && !cancelAt.isEmpty() && text.contains(cancelAt);
      (cancel ? dialog.CancelButton() : dialog.OkButton())->click();
    });
    timer.start(5);
  }
};

int RunWindow(UpdateFixture& fx, User& user) {
  QTimer timer;
  user.Watch(timer);
  return RunInWindow(user.dialog, [&](UpdateFront& front) { return fx.Run(front); });
}

TEST(UpdateDialog, ShowsTheStepsAndWaitsForItsButtons) {
  App();
  UpdateFixture fx("upd_dialog_ok");
  fx.Write();
  UpdateDialog dialog;
  User user{dialog, {}, {}, {}, {}};
  EXPECT_EQ(RunWindow(fx, user), kUpdateDone);
  // ASSERT stops the test here on a wrong count, as the lines below index up to seen[3].
  ASSERT_EQ(user.seen.size(), 4) << user.seen.join("\n").toStdString();
  EXPECT_TRUE(user.seen[0].startsWith(QString::fromUtf8(u8"本修正モジュールを実行する前に")))
      << user.seen[0].toStdString();
  EXPECT_TRUE(user.seen[0].endsWith(" [ok]"));
  EXPECT_TRUE(user.seen[1].contains(QString::fromUtf8(u8"の下で見つけました。")));
  EXPECT_TRUE(user.seen[1].endsWith(" [ok cancel]"));
  EXPECT_TRUE(user.seen[2].startsWith(QString::fromUtf8(u8"以下のファイルが更新されました\n\tdata\\z2_0.sdb")));
  EXPECT_EQ(user.seen[3], QString::fromUtf8(u8"ファイルは正常に更新されました。 [ok]"));
  for (int step = 1; step <= 3; ++step) EXPECT_EQ(dialog.StepText(step), QString::fromUtf8(u8"●")) << step;
  EXPECT_EQ(dialog.StepText(4), QString::fromUtf8(u8"⇒"));
  EXPECT_EQ(dialog.EditionText(), QString::fromUtf8(u8"翠嶺将棋４ピコ②"));
  EXPECT_FALSE(dialog.isVisible());
}

TEST(UpdateDialog, CancelAtTheConfirmationUpdatesNothing) {
  App();
  UpdateFixture fx("upd_dialog_cancel");
  fx.Write();
  // The tree also lists folders and backup files, so equality after the run rules out leftovers as
  // well as changed content.
  const auto before = fx.InstallTree();
  UpdateDialog dialog;
  User user{dialog, QString::fromUtf8(u8"の下で見つけました。"), {}, {}, {}};
  EXPECT_EQ(RunWindow(fx, user), kUpdateNothingUpdated);
  EXPECT_EQ(user.seen.last(), QString::fromUtf8(u8"アップデートは行われませんでした [ok]"));
  EXPECT_EQ(fx.InstallTree(), before);
}

TEST(UpdateDialog, AnUnregisteredEditionIsPickedInTheFileDialog) {
  App();
  UpdateFixture fx("upd_dialog_pick");
  fx.Write();
  // Without a registration FakeSystem returns kUpdateEditionNotFound, so the install can be
  // reached only through the picked file.
  fx.system.registered.clear();
  UpdateDialog dialog;
  User user{dialog, {}, {}, QString::fromStdString(fx.install + "velshen4p2"), {}};
  EXPECT_EQ(RunWindow(fx, user), kUpdateDone);
  EXPECT_EQ(user.filters, QStringList{QString::fromUtf8(u8"翠嶺将棋４ピコ②実行ファイル (velshen4p2)")});
  EXPECT_EQ(ReadFile(fx.install + "data/news.txt"), "news");
}

}  // namespace
