/*
 * Drives the options sheet through its real controls, found by page and numeric id, against a fake
 * host that answers message boxes, name questions and the speed measurement. A test prepares
 * settings and users, calls Open(), which turns the settings into sheet values and shows a new
 * sheet, then clicks and ends with accept() or reject(). Edits on the pages reach the values only
 * through accept(), while a measured speed and changes to the user list take effect at once.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <deque>
#include <memory>

#include "app/options_values.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "tests/app/user_store_test_util.h"
#include "tests/view/view_test_support.h"
#include "view/option_controls.h"
#include "view/set_option_dlg.h"

namespace {

// Answers the sheet's requests as a test sets them, and keeps what it was asked.
class FakeHost : public OptionSheetHost {
 public:
  struct NameRequest {
    std::string title, name;
    std::vector<std::string> users;
  };

  int MessageBox(const MessageBoxRequest& request) override {
    messages.push_back(request.text);
    icons.push_back(request.icon);
    // With no reply queued the fake agrees: yes to a yes/no question, OK to the rest. A test
    // queues only the answers that differ.
    if (replies.empty()) return request.buttons == MessageButtons::kYesNo ? IDYES : IDOK;
    const int reply = replies.front();
    // A queued reply serves one box; the box after it gets the next reply or the default.
    replies.pop_front();
    return reply;
  }
  std::optional<std::string> AskUserName(const std::string& title, const std::string& name,
                                         const std::vector<std::string>& users) override {
    nameRequests.push_back({title, name, users});
    // nullopt stands for a cancelled question. The name is not used up, so it answers later
    // questions too until a test changes it.
    return nextName;
  }
  std::optional<int> MeasureMachineSpeed() override {
    // Counts refused measurements as well, before the answer is given.
    ++measurements;
    return speed;
  }

  std::vector<std::string> messages;
  std::vector<MessageIcon> icons;
  std::deque<int> replies;
  std::vector<NameRequest> nameRequests;
  std::optional<std::string> nextName;
  std::optional<int> speed;
  int measurements = 0;
};

class OptionSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp() keeps the test body from running, so no test works on an empty
    // design.
    ASSERT_TRUE(design.Load(ArtworkFolder() + "data\\configP2.dat"));
    store.LoadUserList();
    // The remembered page outlives the sheet and the fixture; without this a test would open on
    // the page that the one before it left.
    LastOptionPage() = 0;
  }
  // Users each with settings of their own (font size 9, 10, ...), the first current.
  void MakeUsers(std::initializer_list<const char*> names) {
    int font = 9;
    for (const char* name : names) {
      ASSERT_TRUE(store.AddUser(name));
      // Written after AddUser(), which makes the new user the current one, so the settings become
      // that user's own. Three names get the font sizes 9, 10 and 11.
      settings.fontPoint = font++;
      settings.kifuSpeed = 500;
    }
    // Leaves the last user added and brings back the first one's settings, so the font size is 9
    // again.
    ASSERT_TRUE(store.SelectUser(0));
  }
  CSetOptionDlg& Open(bool soundAvailable = true) {
    // Every opening starts from the settings. What an earlier sheet put into the values is lost
    // unless OptionsIntoSettings() was called in between.
    values = OptionsFromSettings(settings);
    // Fixes the upper limit of the memory size, so the expected texts with 4064 do not depend on
    // the computer running the test.
    values.largestHeapSize = kLargestHeap;
    // The context carries references to the fixture's members. The new sheet is built before the
    // assignment destroys the old one, so for a moment both exist.
    sheet = std::make_unique<CSetOptionDlg>(values, OptionSheetContext{host, store, settings, design, soundAvailable});
    sheet->show();
    return *sheet;
  }
  template <typename T = QWidget>
  T* Control(int page, int id) const {
    // Only the given page is searched, so the id has to belong to it.
    T* control = sheet->PageAt(page)->findChild<T*>(ControlName(id));
    EXPECT_NE(control, nullptr) << "page " << page << " control " << id;
    return control;
  }
  std::string Text(int page, int id) const {
    // Reads a label if the control is one, and otherwise takes it for a line edit.
    if (auto* label = qobject_cast<QLabel*>(Control(page, id))) return FromQt(label->text());
    return FromQt(Control<QLineEdit>(page, id)->text());
  }
  QComboBox* Users() const { return Control<QComboBox>(CSetOptionDlg::kUser, 1000); }
  std::vector<std::string> Items(const QComboBox* combo) const {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(FromQt(combo->itemText(i)));
    return items;
  }
  const std::vector<std::string>& UserNames() const { return settings.users; }
  void ChooseUser(int index) {
    Users()->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so it is sent by hand after the index is in place.
    Q_EMIT Users()->activated(index);
  }
  void Click(int page, int id) { Control<QAbstractButton>(page, id)->click(); }

  static constexpr int kLargestHeap = 4064;
  MemoryProfileStore profile;
  AppSettings settings;
  // The store is given the settings and the profile, so both are declared before it. For the same
  // reason the sheet comes last: it is destroyed first, while all it refers to still exists.
  UserStore store{settings, profile, user_store_test::TestContext()};
  BoardDesign design;
  FakeHost host;
  OptionsSheetValues values;
  std::unique_ptr<CSetOptionDlg> sheet;
};

TEST_F(OptionSheetTest, PagesInTheirOrderUnderTheTitle) {
  Open();
  EXPECT_EQ(FromQt(sheet->windowTitle()), "各種設定"_sj);
  const char* captions[] = {"音声"_sj, "デザイン"_sj, "コンピュータ"_sj, "その他"_sj, "ユーザーの情報"_sj};
  // Stops before tabText() is compared with the five captions if the number of pages differs.
  ASSERT_EQ(sheet->Tabs()->count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FromQt(sheet->Tabs()->tabText(i)), captions[i]);
}

TEST_F(OptionSheetTest, SoundPageEnablingFollowsTheBoxes) {
  // The boxes 1051 (use), 1052 (read aloud) and 1054 (byoyomi) as checked,
  // and what is then enabled of 1052, 1055, 1062, 1054, 1040, 1053, 1047.
  struct Case {
    bool use, read, byoyomi;
    std::vector<bool> enabled;
  } const cases[] = {
      {true, true, true, {true, true, true, true, true, true, true}},
      {true, false, true, {true, false, true, true, true, true, true}},
      {true, true, false, {true, true, true, true, true, true, false}},
      {false, true, true, {false, false, false, false, false, false, true}},
      {false, false, false, {false, false, false, false, false, false, false}},
  };
  const int dependents[] = {1052, 1055, 1062, 1054, 1040, 1053, 1047};
  settings.soundFlags[0] = settings.soundFlags[1] = settings.soundFlags[4] = 1;
  Open();
  auto* use = Control<QCheckBox>(CSetOptionDlg::kSound, 1051);
  auto* read = Control<QCheckBox>(CSetOptionDlg::kSound, 1052);
  auto* byoyomi = Control<QCheckBox>(CSetOptionDlg::kSound, 1054);
  // click() does nothing on a disabled button. From {true, true, false} to {false, true, true},
  // 1054 is clicked while 1051 is still on, and 1051 is cleared last; the other way round 1054
  // would stay unchecked.
  for (const Case& c : cases) {
    // Clicked in an order that keeps each box enabled while it is clicked.
    if (!use->isChecked()) use->click();
    if (read->isChecked() != c.read) read->click();
    if (byoyomi->isChecked() != c.byoyomi) byoyomi->click();
    if (use->isChecked() != c.use) use->click();
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(Control(CSetOptionDlg::kSound, dependents[i])->isEnabled(), c.enabled[i])
          << c.use << c.read << c.byoyomi << " control " << dependents[i];
    }
  }
}

TEST_F(OptionSheetTest, SoundPageWithoutAPlayerIsDisabledWhole) {
  // With all flags on, the boxes would enable everything, so the missing player must be what
  // disables it. That includes 1047, which stays enabled when only 1051 is off.
  for (int& flag : settings.soundFlags) flag = 1;
  Open(false);
  for (int id : {1051, 1052, 1055, 1062, 1054, 1040, 1053, 1047}) {
    EXPECT_FALSE(Control(CSetOptionDlg::kSound, id)->isEnabled()) << id;
  }
}

TEST_F(OptionSheetTest, DesignCombosHoldTheDesignFilesNames) {
  // The test moves between entries 1 and 0, so the list needs two.
  ASSERT_GE(design.komaList.Count(), 2);
  settings.komaType = 1;
  settings.designNo = 1;
  Open();
  std::vector<std::string> koma, backgrounds;
  for (const SjString& name : design.komaList.names) koma.push_back(name.Text());
  for (const DesignBackground& b : design.backgrounds.backgrounds) backgrounds.push_back(b.name.Text());
  auto* komaCombo = Control<QComboBox>(CSetOptionDlg::kDesign, 1139);
  auto* backgroundCombo = Control<QComboBox>(CSetOptionDlg::kDesign, 1058);
  EXPECT_EQ(Items(komaCombo), koma);
  EXPECT_EQ(Items(backgroundCombo), backgrounds);
  EXPECT_EQ(komaCombo->currentIndex(), 1);
  // Only this combo box is changed; the background has to come back from OK as it was.
  komaCombo->setCurrentIndex(0);
  sheet->accept();
  EXPECT_EQ(values.komaType, 0);
  EXPECT_EQ(values.designNo, 1);
}

TEST_F(OptionSheetTest, ComputerPageShowsTheMemoryRange) {
  Open();
  EXPECT_EQ(Text(CSetOptionDlg::kComputer, 1038), "( 8 ～ 4064 MB )"_sj);
}

// The integer edits refuse on OK with the framework's messages and keep the
// sheet open on their page; the font size takes 6 to 36.
TEST_F(OptionSheetTest, IntegerEditsAreCheckedOnOk) {
  struct Case {
    int page, id;
    const char* text;
    const char* message;  // empty: accepted
  } const cases[] = {
      {CSetOptionDlg::kComputer, 1037, "", "整数を入力してください。"_sj},
      {CSetOptionDlg::kComputer, 1037, "7", "8 から 4064 までの整数を入力してください。"_sj},
      {CSetOptionDlg::kComputer, 1037, "4065", "8 から 4064 までの整数を入力してください。"_sj},
      {CSetOptionDlg::kComputer, 1037, "99999999999999999999", "8 から 4064 までの整数を入力してください。"_sj},
      {CSetOptionDlg::kComputer, 1037, "4064", ""},
      {CSetOptionDlg::kDesign, 1027, "", "整数を入力してください。"_sj},
      {CSetOptionDlg::kDesign, 1027, "0", "6 から 36 までの整数を入力してください。"_sj},
      {CSetOptionDlg::kDesign, 1027, "37", "6 から 36 までの整数を入力してください。"_sj},
      {CSetOptionDlg::kDesign, 1027, "6", ""},
  };
  // Both start values are in range, because OK checks both pages and a bad value on the other one
  // would add a refusal of its own.
  settings.fontPoint = 9;
  settings.ktsumeHeapSize = 8;
  for (const Case& c : cases) {
    host.messages.clear();
    Open();
    // Starts on a page that has neither edit, so the page index checked below shows that the
    // refusal itself turned to the right page.
    sheet->Tabs()->setCurrentIndex(CSetOptionDlg::kOther);
    Control<QLineEdit>(c.page, c.id)->setText(c.text);
    sheet->accept();
    if (*c.message == '\0') {
      EXPECT_TRUE(host.messages.empty()) << c.id << " " << c.text;
      EXPECT_EQ(sheet->result(), QDialog::Accepted);
      // The accepted text has to arrive as a number in the value that belongs to the edit.
      EXPECT_EQ(c.id == 1037 ? values.ktsumeHeapSize : values.fontPoint, std::stoi(c.text));
      continue;
    }
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message}) << c.id << " " << c.text;
    EXPECT_EQ(host.icons.back(), MessageIcon::kExclamation);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->Tabs()->currentIndex(), c.page);
    // Neither value changes on a refusal, including the one whose edit was fine.
    EXPECT_EQ(values.fontPoint, 9);
    EXPECT_EQ(values.ktsumeHeapSize, 8);
  }
}

TEST_F(OptionSheetTest, TrackBarLabelsFollowThePosition) {
  Open();
  auto* replay = Control<QSlider>(CSetOptionDlg::kOther, 1059);
  // One step of the bar is 0.2 seconds: position 3 gives 0.6 and position 10 gives 2.0.
  const std::pair<int, const char*> pauses[] = {{0, " 0.0 秒/ｺﾏ"_sj}, {3, " 0.6 秒/ｺﾏ"_sj}, {10, " 2.0 秒/ｺﾏ"_sj}};
  for (const auto& [position, label] : pauses) {
    replay->setValue(position);
    EXPECT_EQ(Text(CSetOptionDlg::kOther, 1069), label) << position;
  }
  auto* animation = Control<QSlider>(CSetOptionDlg::kOther, 1034);
  // The position is the index into this table, so 0 is the fastest word and 6 the slowest.
  const char* words[] = {"激速"_sj, "高速"_sj, "やや速"_sj, "中速"_sj, "やや遅"_sj, "低速"_sj, "激遅"_sj};
  for (int position = 6; position >= 0; --position) {
    animation->setValue(position);
    EXPECT_EQ(Text(CSetOptionDlg::kOther, 1070), words[position]) << position;
  }
}

TEST_F(OptionSheetTest, LabelsShowTheStoredPositionsOnOpening) {
  settings.kifuSpeed = 600;
  settings.animationSpeed = 200;
  // No bar is moved here, so the labels have to be filled in on opening and not only when a
  // position changes. 600 ms is position 3, and the animation speed 200 is position 2.
  Open();
  EXPECT_EQ(Text(CSetOptionDlg::kOther, 1069), " 0.6 秒/ｺﾏ"_sj);
  EXPECT_EQ(Text(CSetOptionDlg::kOther, 1070), "やや速"_sj);
}

// A stored pause beyond the bar's end (3000 ms, position 15) survives OK
// when the bar was not moved.
TEST_F(OptionSheetTest, AnUntouchedTrackBarKeepsItsPosition) {
  settings.kifuSpeed = 3000;
  Open();
  sheet->accept();
  // The values hold the bar's position and not milliseconds: 3000 / 200 = 15.
  EXPECT_EQ(values.kifuSpeed, 15);
  // The settings still say 3000, as the values were not written back, so this sheet also starts
  // beyond the bar's end. Once the bar is moved its own position counts.
  Open();
  Control<QSlider>(CSetOptionDlg::kOther, 1059)->setValue(4);
  sheet->accept();
  EXPECT_EQ(values.kifuSpeed, 4);
}

TEST_F(OptionSheetTest, RemeasuringFillsTheSpeedAndCancelKeepsOnlyIt) {
  settings.machineSpeed = 100;
  settings.sakiyomi = 0;
  Open();
  host.speed = std::nullopt;  // refused: the old speed stays
  Click(CSetOptionDlg::kComputer, 1159);
  EXPECT_EQ(Text(CSetOptionDlg::kComputer, 1162), "100");
  host.speed = 321;
  Click(CSetOptionDlg::kComputer, 1159);
  // The refused attempt reached the host too.
  EXPECT_EQ(host.measurements, 2);
  EXPECT_EQ(Text(CSetOptionDlg::kComputer, 1162), "321");
  // Changes a choice on the page that reject() then has to drop, next to the measured speed that
  // it has to keep.
  Click(CSetOptionDlg::kComputer, 1140);
  sheet->reject();
  EXPECT_EQ(values.machineSpeed, 321);
  EXPECT_EQ(values.sakiyomi, 0);
}

TEST_F(OptionSheetTest, ComputerPageStoresItsChoices) {
  settings.jishogiType = 0;
  settings.kansou = 0;
  Open();
  EXPECT_TRUE(Control<QRadioButton>(CSetOptionDlg::kComputer, 1033)->isChecked());
  // The second radio button of the group has a name with a suffix, which Control() cannot find by
  // number, so it is looked up directly.
  sheet->PageAt(CSetOptionDlg::kComputer)->findChild<QRadioButton*>("1033_1")->click();
  Click(CSetOptionDlg::kComputer, 1077);
  sheet->accept();
  EXPECT_EQ(values.jishogiType, 1);
  EXPECT_EQ(values.kansou, 1);
}

TEST_F(OptionSheetTest, TheSheetReopensOnThePageShownLast) {
  Open();
  EXPECT_EQ(sheet->Tabs()->currentIndex(), 0);
  sheet->Tabs()->setCurrentIndex(CSetOptionDlg::kComputer);
  // Cancelling the sheet is enough for the page to be remembered.
  sheet->reject();
  Open();
  EXPECT_EQ(sheet->Tabs()->currentIndex(), CSetOptionDlg::kComputer);
}

TEST_F(OptionSheetTest, UserPageListsTheUsersWithTheCurrentSelected) {
  MakeUsers({"Ａ"_sj, "Ｂ"_sj, "Ｃ"_sj});
  // The second user is made current, so a list that simply selected its first entry would fail.
  ASSERT_TRUE(store.SelectUser(1));
  Open();
  EXPECT_EQ(Items(Users()), (std::vector<std::string>{"Ａ"_sj, "Ｂ"_sj, "Ｃ"_sj}));
  EXPECT_EQ(Users()->currentIndex(), 1);
}

TEST_F(OptionSheetTest, AddingAUserActsOnTheStoreAtOnce) {
  MakeUsers({"Ａ"_sj});
  Open();
  host.nextName = std::nullopt;  // cancelled
  Click(CSetOptionDlg::kUser, 1002);
  EXPECT_EQ(Items(Users()).size(), 1u);
  host.nextName = "Ｂ"_sj;
  Click(CSetOptionDlg::kUser, 1002);
  // The cancelled question counts as well, so the second request is the one that led to a new
  // user.
  ASSERT_EQ(host.nameRequests.size(), 2u);
  EXPECT_EQ(host.nameRequests[1].title, "新規ユーザ登録"_sj);
  EXPECT_EQ(host.nameRequests[1].name, "");
  EXPECT_EQ(host.nameRequests[1].users, std::vector<std::string>{"Ａ"_sj});
  EXPECT_EQ(UserNames(), (std::vector<std::string>{"Ａ"_sj, "Ｂ"_sj}));
  // The new user is current at once, without OK.
  EXPECT_EQ(settings.currentUser, "Ｂ"_sj);
  EXPECT_EQ(Items(Users()), UserNames());
  EXPECT_EQ(Users()->currentIndex(), 1);
  sheet->reject();  // the store keeps the change
  EXPECT_EQ(UserNames().size(), 2u);
}

TEST_F(OptionSheetTest, RenamingReplacesTheEntryInPlace) {
  MakeUsers({"Ａ"_sj, "Ｂ"_sj});
  ASSERT_TRUE(store.SelectUser(1));
  Open();
  host.nextName = "Ｄ"_sj;
  // The rename question offers the present name, where the one for a new user starts empty.
  Click(CSetOptionDlg::kUser, 1004);
  EXPECT_EQ(host.nameRequests.back().title, "ユーザ名変更"_sj);
  EXPECT_EQ(host.nameRequests.back().name, "Ｂ"_sj);
  // The entry keeps its index and the user stays current under the new name.
  EXPECT_EQ(UserNames(), (std::vector<std::string>{"Ａ"_sj, "Ｄ"_sj}));
  EXPECT_EQ(Items(Users()), UserNames());
  EXPECT_EQ(Users()->currentIndex(), 1);
  EXPECT_EQ(settings.currentUser, "Ｄ"_sj);
}

TEST_F(OptionSheetTest, RefusalsChangeNothing) {
  struct Case {
    int users;
    bool selected;
    int button;
    const char* message;
  } const cases[] = {
      {3, false, 1003, "ユーザ名を選択してください"_sj},
      {3, false, 1004, "ユーザ名を選択してください"_sj},
      {1, true, 1003, "ユーザ名を空にすることはできません"_sj},
  };
  MakeUsers({"Ａ"_sj, "Ｂ"_sj, "Ｃ"_sj});
  for (const Case& c : cases) {
    while (static_cast<int>(settings.users.size()) > c.users) ASSERT_TRUE(store.DeleteUser(0));
    const std::vector<std::string> before = UserNames();
    host.messages.clear();
    Open();
    // Empties the selection in the combo box only; activated() is not emitted, so the store keeps
    // its current user.
    if (!c.selected) Users()->setCurrentIndex(-1);
    Click(CSetOptionDlg::kUser, c.button);
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message}) << c.button;
    EXPECT_EQ(host.icons.back(), MessageIcon::kExclamation);
    // The list is not cleared between cases, so it shows that none of them got as far as asking
    // for a name.
    EXPECT_TRUE(host.nameRequests.empty());
    EXPECT_EQ(UserNames(), before);
  }
}

TEST_F(OptionSheetTest, DeletingAsksAndSelectsTheEntryThatTookThePlace) {
  MakeUsers({"Ａ"_sj, "Ｂ"_sj, "Ｃ"_sj});
  Open();
  // Serves the first click only; the second finds the queue empty and gets the default yes.
  host.replies = {IDNO};
  Click(CSetOptionDlg::kUser, 1003);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Ａのデータを消去します。よろしいですか"_sj});
  EXPECT_EQ(UserNames().size(), 3u);

  Click(CSetOptionDlg::kUser, 1003);  // yes
  EXPECT_EQ(UserNames(), (std::vector<std::string>{"Ｂ"_sj, "Ｃ"_sj}));
  EXPECT_EQ(Items(Users()), UserNames());
  // The index stays at 0, which is now the user who followed the deleted one.
  EXPECT_EQ(Users()->currentIndex(), 0);
  EXPECT_EQ(settings.currentUser, "Ｂ"_sj);

  // Selects the last of the two users left, so that no entry can move up into its place.
  ChooseUser(1);
  Click(CSetOptionDlg::kUser, 1003);  // the last entry: the previous one takes over
  EXPECT_EQ(Items(Users()), std::vector<std::string>{"Ｂ"_sj});
  EXPECT_EQ(Users()->currentIndex(), 0);
}

// The pages show the settings of whoever the user page made current, so
// that OK stores into that user what he saw (font sizes 9, 10, 11 as made).
TEST_F(OptionSheetTest, ASwitchedUserSeesAndKeepsHisOwnSettings) {
  MakeUsers({"Ａ"_sj, "Ｂ"_sj, "Ｃ"_sj});
  Open();
  auto* font = Control<QLineEdit>(CSetOptionDlg::kDesign, 1027);
  EXPECT_EQ(font->text(), "9");
  host.speed = 777;
  // Measured before the switch, so the speed has to survive the refilling of the pages.
  Click(CSetOptionDlg::kComputer, 1159);
  font->setText("20");  // dropped with the switch: it was A's page

  ChooseUser(1);
  EXPECT_EQ(settings.currentUser, "Ｂ"_sj);
  EXPECT_EQ(font->text(), "10");
  EXPECT_EQ(Text(CSetOptionDlg::kComputer, 1162), "777");  // the machine's, kept
  EXPECT_EQ(Text(CSetOptionDlg::kComputer, 1038), "( 8 ～ 4064 MB )"_sj);

  Click(CSetOptionDlg::kUser, 1003);  // B deleted: C is current
  // With the second of three users gone, index 1 is the former third one, made with font size 11.
  EXPECT_EQ(font->text(), "11");
  sheet->accept();
  // accept() fills only the values; this call carries them into the settings of the user who is
  // current now.
  OptionsIntoSettings(values, settings);
  EXPECT_EQ(settings.fontPoint, 11);
  // 500 ms lies between two steps of 200 ms, yet the untouched pause has to come back as 500 and
  // not as 400 or 600.
  EXPECT_EQ(settings.kifuSpeed, 500);
  EXPECT_EQ(values.machineSpeed, 777);
}

}  // namespace
