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
#include "platform/sj_literal.h"
#include "tests/app/fake_engine.h"
#include "tests/app/user_store_test_util.h"
#include "tests/view/view_test_support.h"
#include "tools/document/recording_ports.h"
#include "view/option_controls.h"
#include "view/private_event.h"
#include "view/qt_text.h"
#include "view/set_option_dlg.h"

namespace {

// Does `act` to the modal dialog once it runs.
void WhenModal(std::function<void(QWidget*)> act) {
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
    ASSERT_TRUE(store.AddUser("Ａ"_sj));
    LastOptionPage() = 0;
    values = OptionsFromSettings(settings);
    sheet = std::make_unique<CSetOptionDlg>(values, OptionSheetContext{host, store, settings, design, true});
    sheet->show();
  }
  template <typename T>
  T* Control(int page, int id) const {
    return sheet->PageAt(page)->findChild<T*>(ControlName(id));
  }

  std::ostringstream log;
  ScriptedAnswers answers;
  RecordingDialogs dialogs{log, answers};
  MessageQueue notices;
  FakeEngine engine;
  ComputerCall computer{notices, engine};
  std::unique_ptr<WindowMessageSink> speedSink;
  QtOptionSheetHost host{nullptr, dialogs,
                         [this](QObject* window) {
                           speedSink = std::make_unique<WindowMessageSink>(window);
                           return computer.MeasureSpeed(speedSink.get(), "\\nonexistent\\install\\");
                         },
                         [this] { computer.EndMeasure(); }};
  MemoryProfileStore profile;
  AppSettings settings;
  UserStore store{settings, profile, user_store_test::TestContext()};
  BoardDesign design;
  OptionsSheetValues values;
  std::unique_ptr<CSetOptionDlg> sheet;
};

TEST_F(QtOptionSheetHostTest, RemeasuringRunsTheMeasurementIntoTheSpeed) {
  engine.benchmarkMs = 4321;
  Control<QPushButton>(CSetOptionDlg::kComputer, 1159)->click();
  EXPECT_EQ(Control<QLineEdit>(CSetOptionDlg::kComputer, 1162)->text(), "4321");
  sheet->reject();
  EXPECT_EQ(values.machineSpeed, 4321);
}

TEST_F(QtOptionSheetHostTest, NewUserDialogAddsTheNameItAccepts) {
  WhenModal([](QWidget* dialog) {
    EXPECT_EQ(SystemText(dialog->windowTitle()), "新規ユーザ登録"_sj);
    dialog->findChild<QLineEdit*>("1028")->setText(QtText("Ｂ"_sj));
    dialog->findChild<QPushButton*>("1")->click();
  });
  Control<QPushButton>(CSetOptionDlg::kUser, 1002)->click();
  EXPECT_EQ(settings.users, (std::vector<std::string>{"Ａ"_sj, "Ｂ"_sj}));
  EXPECT_EQ(settings.currentUser, "Ｂ"_sj);

  WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("2")->click(); });
  Control<QPushButton>(CSetOptionDlg::kUser, 1004)->click();  // cancelled
  EXPECT_EQ(settings.users.back(), "Ｂ"_sj);
}

}  // namespace
