// The options sheet through the program's menu and start menu, with the
// real dialogs set by their control ids.
#include <regex>

#include "tests/view/windows/ui_script_fixture.h"

namespace {

using namespace ui_script_run;

constexpr const char* kOpenSheet = "menu 32817\n";

class OptionSheetRun : public UiScript {
 protected:
  Played PlayReal(const std::string& script) { return Play(script, "--real-dialogs"); }

  // A number of the profile: `"KEY" dword N` in the section that the line
  // SECTION opens; -1 when it is not there.
  int Stored(const std::string& section, const std::string& key) const {
    std::istringstream lines(Profile());
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("section ")) inside = line == "section " + section;
      else if (inside && line.starts_with("  \"" + key + "\" dword ")) return std::stoi(line.substr(line.rfind(' ')));
    }
    return -1;
  }
  int Settings(const std::string& key) const { return Stored("\"User\" \"(null)\"", key); }

  void StoreMachineSpeed(int speed) {
    const std::string text = std::regex_replace(Profile(), std::regex("\"MachineSpeed\" dword [0-9]+"),
                                                "\"MachineSpeed\" dword " + std::to_string(speed));
    std::ofstream(ProfilePath(), std::ios::binary | std::ios::trunc) << text;
  }
};

// The speed is the machine's: a new measurement stays whatever the sheet's
// result; the rest of a cancelled sheet goes.
TEST_F(OptionSheetRun, CancelAfterRemeasuringKeepsOnlyTheNewSpeed) {
  Settle();
  StoreMachineSpeed(1);
  const Played run =
      PlayReal("start\nanswer CSetOptionDlg page=2 1140=0 1077=0 show=1162 press=1159 show=1162 result=2\n" +
               std::string(kOpenSheet) + "quit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("control 1162 1\ndialog CMachineSpeedDlg\ncontrol 1162 ")) << run.out;
  std::smatch measured;
  ASSERT_TRUE(std::regex_search(run.out, measured, std::regex("CMachineSpeedDlg\ncontrol 1162 ([0-9]+)"))) << run.out;
  EXPECT_GT(std::stoi(measured[1]), 1);
  EXPECT_EQ(Stored("\"User\"", "MachineSpeed"), std::stoi(measured[1]));
  EXPECT_EQ(Settings("Sakiyomi"), 1);
  EXPECT_EQ(Settings("Kansou"), 1);
}

// The view is told what now differs from what it shows: nothing, the fonts
// of the three side windows, or the design.
TEST_F(OptionSheetRun, OkTellsTheViewWhatChanged) {
  Settle();
  const std::string shot = (home / "board.png").string();
  const Played run = PlayReal("start " + record +
                              "\nresize 900 700\nwait idle 500\nfonts\n"
                              "answer CSetOptionDlg result=1\n" +
                              kOpenSheet +
                              "hints\n"
                              "answer CSetOptionDlg page=1 1027=14 result=1\n" +
                              kOpenSheet +
                              "hints\nfonts\n"
                              "answer CSetOptionDlg page=1 1139=1 result=1\n" +
                              kOpenSheet + "hints\nwait idle 300\nshot " + shot + "\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("fonts list 9 comment 9 kansou 9\n")) << run.out;
  EXPECT_TRUE(run.Has("dialog CSetOptionDlg\nhints -\n")) << run.out;
  EXPECT_TRUE(run.Has("hints 0x1840\nfonts list 14 comment 14 kansou 14\n")) << run.out;
  EXPECT_TRUE(run.Has("dialog CSetOptionDlg\nhints 0x20\n")) << run.out;
  // An untouched replay bar keeps the stored pause, which is no position of its.
  EXPECT_EQ(Settings("KifuSpeed"), 500);
  EXPECT_EQ(Settings("FontPoint"), 14);
  // The board reloaded with the other piece set.
  const QImage window = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(window.isNull());
  EXPECT_EQ(window, Rendered(window, 0, "--pieces 1"));
  EXPECT_NE(window, Rendered(window, 0));
}

// Start-menu item 8 opens the sheet; the next sheet opens on the page shown
// last.
TEST_F(OptionSheetRun, StartMenuItemEightAndTheLastPage) {
  Settle();
  const Played run = PlayReal(
      "answer CStartMenuDlg item=8\nanswer CSetOptionDlg show=page page=3 result=2\nstart\n"
      "answer CSetOptionDlg show=page result=2\n" +
      std::string(kOpenSheet) + "quit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("dialog CStartMenuDlg\ndialog CSetOptionDlg\ncontrol page 0\n")) << run.out;
  EXPECT_TRUE(run.Has("dialog CSetOptionDlg\ncontrol page 3\n")) << run.out;
}

// A user made current on the user page sees and keeps his own settings:
// OK stores what the pages show into him, not the settings they opened with.
TEST_F(OptionSheetRun, SwitchedUserKeepsHisOwnSettings) {
  Settle();
  const Played run = PlayReal(
      "start\n"
      "answer CSetOptionDlg page=4 press=1002 page=2 1140=0 result=1\nanswer CNewUserDlg 1028=Alice result=1\n" +
      std::string(kOpenSheet) +
      "answer CSetOptionDlg page=4 press=1002 page=2 show=1140 result=1\nanswer CNewUserDlg 1028=Bob result=1\n" +
      kOpenSheet + "answer CSetOptionDlg page=4 1000=0 show=1000 page=2 show=1140 page=1 1027=12 result=1\n" +
      kOpenSheet +
      // Not the default button of the question, by its caption.
      "answer CSetOptionDlg page=4 1000=1 press=1003 result=2\nanswer question No\n" + kOpenSheet + "quit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("dialog CNewUserDlg\ncontrol 1140 1\n")) << run.out;
  EXPECT_TRUE(run.Has("control 1000 0 Alice\ncontrol 1140 0\n")) << run.out;
  EXPECT_EQ(Stored("\"User\" \"Alice\"", "Sakiyomi"), 0);
  EXPECT_EQ(Stored("\"User\" \"Alice\"", "FontPoint"), 12);
  EXPECT_EQ(Stored("\"User\" \"Bob\"", "Sakiyomi"), 1);
  EXPECT_EQ(Stored("\"User\" \"Bob\"", "FontPoint"), 9);
  EXPECT_TRUE(run.Has(U("message 翠嶺将棋４ピコ② | Bobのデータを消去します。よろしいですか"_sj))) << run.out;
  EXPECT_TRUE(Profile().find(R"("UsersList" string "\\@\\Alice\\@\\Bob")") != std::string::npos) << Profile();
}

// A control, page or button the dialog lacks is a fault of the script.
TEST_F(OptionSheetRun, AnswerNamingNoControlEndsWithStatusTwo) {
  Settle();
  const Played run = PlayReal("start\nanswer CSetOptionDlg 4242=1 result=2\n" + std::string(kOpenSheet) + "quit\n");
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_TRUE(run.Has("ui_script: CSetOptionDlg has no 4242=1")) << run.out;
}

}  // namespace
