// The options sheet over the program's own dialogs: CNewUserDlg for the
// user page and CMachineSpeedDlg over the engine-thread bridge.
#include "view/qt_option_sheet_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <sstream>

#include "app/computer_call.h"
#include "app/options_values.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "tests/app/fake_engine.h"
#include "tests/app/user_store_test_util.h"
#include "tests/view/view_test_support.h"
#include "tools/document/recording_ports.h"
#include "view/option_controls.h"
#include "view/set_option_dlg.h"

namespace {

// Does `act` to the modal dialog once it runs.
void WhenModal(std::function<void(QWidget*)> act) {
  // A zero-delay timer fires only once an event loop runs, so the action has to be queued before
  // the call that opens the dialog and blocks. By the time it fires, the innermost modal dialog is
  // the active one.
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(modal);
  });
}

class QtOptionSheetHostTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(design.Load(ArtworkFolder() + "data\\configP2.dat"));
    store.LoadUserList();
    // This user is the one already in the list when a test opens the sheet; new names are appended
    // after it.
    ASSERT_TRUE(store.AddUser("Ａ"_sj));
    LastOptionPage() = 0;
    values = OptionsFromSettings(settings);
  }
  int Run() {
    return RunOptionsSheet(values, {nullptr, dialogs, store, settings, design, true, computer, "\\nonexistent\\"});
  }
  template <typename T>
  static T* Control(QWidget* sheet, int page, int id) {
    // The cast is unchecked, so the widget passed in must be the option sheet itself and not a
    // dialog opened over it.
    return static_cast<CSetOptionDlg*>(sheet)->PageAt(page)->findChild<T*>(ControlName(id));
  }
  static void Press(QWidget* dialog, int id) { dialog->findChild<QPushButton*>(ControlName(id))->click(); }

  std::ostringstream log;
  ScriptedAnswers answers;
  RecordingDialogs dialogs{log, answers};
  MessageQueue notices;
  FakeEngine engine;
  ComputerCall computer{notices, engine};
  MemoryProfileStore profile;
  AppSettings settings;
  UserStore store{settings, profile, user_store_test::TestContext()};
  BoardDesign design;
  OptionsSheetValues values;
};

TEST_F(QtOptionSheetHostTest, RemeasuringRunsTheMeasurementIntoTheSpeed) {
  engine.benchmarkMs = 4321;
  std::string shown;
  WhenModal([&](QWidget* sheet) {
    // The result box is read right after the click, which works because the click returns when the
    // measurement has ended.
    Control<QPushButton>(sheet, CSetOptionDlg::kComputer, 1159)->click();  // runs to its end
    shown = Control<QLineEdit>(sheet, CSetOptionDlg::kComputer, 1162)->text().toStdString();
    Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(shown, "4321");
  // The measured speed reaches the values although the sheet is cancelled.
  EXPECT_EQ(values.machineSpeed, 4321);
}

TEST_F(QtOptionSheetHostTest, NewUserDialogAddsTheNameItAccepts) {
  std::string title;
  // Calls are nested because pressing 1002 blocks inside the new user dialog: the inner action
  // must be queued first, and the lines after the press run once that dialog has closed.
  WhenModal([&](QWidget* sheet) {
    WhenModal([&](QWidget* dialog) {
      title = FromQt(dialog->windowTitle());
      dialog->findChild<QLineEdit*>("1028")->setText(ToQt("Ｂ"_sj));
      Press(dialog, IDOK);
    });
    Press(sheet, 1002);
    WhenModal([](QWidget* dialog) { Press(dialog, IDCANCEL); });
    Press(sheet, 1004);  // the rename cancelled
    Press(sheet, IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(title, "新規ユーザ登録"_sj);
  EXPECT_EQ(settings.users, (std::vector<std::string>{"Ａ"_sj, "Ｂ"_sj}));
  // The added user also becomes the current one.
  EXPECT_EQ(settings.currentUser, "Ｂ"_sj);
}

}  // namespace
