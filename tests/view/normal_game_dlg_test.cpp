/*
 * Tests the dialog that sets up a normal game: which controls each choice enables, the switch
 * between detailed and simple layout, and the checks made on OK. Open() copies a set of start
 * values into the fixture and shows a new dialog that works on that copy, so a test can compare it
 * with the start afterwards. The values change only when OK is accepted. A refusal goes to the
 * showMessage hook, which collects the text in a list instead of opening a box.
 */
#include "view/normal_game_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <cstdlib>
#include <string>

namespace {

using namespace normal_game;

// The record's defaults with the detailed layout: human sente against the
// computer, both sides timed 5 minutes with 30 s byoyomi.
NormalGameValues DetailedValues() {
  NormalGameValues v;
  const int data[kNormalGameValues] = {0, 1, 1, 5, 3, 0, 1, 5, 3, 0, 1, 1, 0, 0, 5, 0};
  // Each entry's position is its meaning, as the dialog's k... constants index this array; a value
  // put in between would shift all that follow.
  std::copy(std::begin(data), std::end(data), v.data);
  return v;
}

class NormalGameDlgTest : public ::testing::Test {
 protected:
  void Open(const NormalGameValues& start) {
    values = start;
    // The assignment destroys the dialog of an earlier Open(), so a test may open one for each
    // case.
    dialog = std::make_unique<CNormalGameDlg>(values);
    // Without this hook in place before OK is pressed, the refusals would not reach the list that
    // the tests read.
    dialog->showMessage = [this](const QString& text) { messages << text; };
    dialog->show();
  }
  template <class W = QWidget>
  W* Control(int id) {
    // The object names are the control ids in decimal.
    W* w = dialog->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
  bool Enabled(int id) { return Control(id)->isEnabled(); }
  void Choose(int id, int index) { Control<QComboBox>(id)->setCurrentIndex(index); }
  void Click(int id) { Control<QAbstractButton>(id)->click(); }
  void SetMinutes(int id, const char* text) { Control<QLineEdit>(id)->setText(text); }
  // OK pressed: true when the dialog closed accepted.
  bool PressOk() {
    Click(1);
    // A new QDialog starts with the result Rejected, so a refused OK reads as false here without
    // the dialog having been closed.
    return dialog->result() == QDialog::Accepted;
  }

  // Declared before the dialog, which writes into it, so that it is destroyed after it.
  NormalGameValues values;
  std::unique_ptr<CNormalGameDlg> dialog;
  QStringList messages;
};

TEST_F(NormalGameDlgTest, PlayersStartPositionAndLayoutEnableTheControls) {
  Open(DetailedValues());
  EXPECT_TRUE(Enabled(1003));
  EXPECT_TRUE(Enabled(1020));
  EXPECT_TRUE(Enabled(1022));
  EXPECT_FALSE(Enabled(1023));

  Choose(1022, 2);  // 角落ち: no strategy choice
  EXPECT_FALSE(Enabled(1020));
  Choose(1022, 0);
  Click(1017);  // 現在の局面
  EXPECT_FALSE(Enabled(1022));
  EXPECT_TRUE(Enabled(1023));
  EXPECT_FALSE(Enabled(1020));
  Click(1016);

  // With a human on both sides 1003 and 1020 are disabled; making either side the computer brings
  // them back, as the choice in 1001 shows.
  Choose(1002, 0);  // both 人
  EXPECT_FALSE(Enabled(1003));
  EXPECT_FALSE(Enabled(1020));
  Choose(1001, 1);
  EXPECT_TRUE(Enabled(1003));
  EXPECT_TRUE(Enabled(1020));

  // Unlimited time for sente disables only sente's own time controls; the second list, gote's,
  // stays enabled.
  Click(1006);  // sente 無制限
  for (int id : {1008, 1010, 1012, 1024, 1025, 1026, 1027}) EXPECT_FALSE(Enabled(id)) << id;
  for (int id : {1013, 1014, 1015, 1028, 1031}) EXPECT_TRUE(Enabled(id)) << id;
  Click(1007);
  EXPECT_TRUE(Enabled(1008));
}

TEST_F(NormalGameDlgTest, TheSimpleLayoutHidesTheDetailsAndKeepsTheirValues) {
  NormalGameValues start = DetailedValues();
  // These three differ from the defaults, so a control that fell back to its default while hidden
  // would show up in the comparison after OK.
  start.data[kHandicap] = 4;
  start.data[kSenteExtensions] = 2;
  start.data[kGoteMinutes] = 90;
  Open(start);
  const QSize detailed = dialog->size();
  EXPECT_EQ(Control<QPushButton>(1071)->text(), QString::fromUtf8(u8"簡易設定(&E)"));
  Click(1071);
  EXPECT_EQ(Control<QPushButton>(1071)->text(), QString::fromUtf8(u8"詳細設定(&D)"));
  EXPECT_LT(dialog->height(), detailed.height());
  EXPECT_EQ(dialog->width(), detailed.width());
  for (int id : {1006, 1007, 1008, 1010, 1012, 1013, 1014, 1015, 1016, 1017, 1022, 1023, 1020, 1072, 1073, 1074}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  // 1003 belongs to the simple layout as well, so it stays enabled.
  EXPECT_TRUE(Enabled(1003));
  ASSERT_TRUE(PressOk());
  NormalGameValues expected = start;
  // The layout itself is one of the stored values and the only one that may change.
  expected.data[kDetailed] = 0;
  for (int i = 0; i < kNormalGameValues; ++i) EXPECT_EQ(values.data[i], expected.data[i]) << i;
}

TEST_F(NormalGameDlgTest, TimeSettingsThatCannotRunAreRefused) {
  struct Case {
    int minutesId, byoyomiId, extensionsId;
    const char* minutes;
    // These are positions in the combo boxes, not seconds or counts of minutes.
    int byoyomi, extensions;
    const char8_t* refusal;  // nullptr: accepted
  };
  // Main time without byoyomi passes alone but not with extensions, and byoyomi passes without
  // main time. Having neither is refused, with the message naming the side.
  const Case cases[] = {
      {1008, 1010, 1012, "0", 1, 0, nullptr},
      {1008, 1010, 1012, "5", 0, 2, u8"先手・下手の時間設定が正しくありません。"},
      {1008, 1010, 1012, "0", 0, 0, u8"先手・下手の時間設定が正しくありません。"},
      {1013, 1014, 1015, "0", 0, 0, u8"後手・上手の時間設定が正しくありません。"},
      {1013, 1014, 1015, "5", 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minutes) + " " + std::to_string(c.minutesId));
    Open(DetailedValues());
    SetMinutes(c.minutesId, c.minutes);
    Choose(c.byoyomiId, c.byoyomi);
    Choose(c.extensionsId, c.extensions);
    // Taken after the controls were changed but before OK, so the comparison below is about what a
    // refused OK does to the values.
    const NormalGameValues before = values;
    const bool closed = PressOk();
    EXPECT_EQ(closed, c.refusal == nullptr);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(messages.isEmpty());
      continue;
    }
    // Stops the test when there is no message, since messages[0] is read next.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.refusal))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8(u8"考慮時間を設定する場合は秒読みも設定してください。")));
    EXPECT_EQ(values.data[kSenteMinutes], before.data[kSenteMinutes]);
    // The list belongs to the fixture and not to the dialog, so a message left in it would count
    // against the next case.
    messages.clear();
  }
}

TEST_F(NormalGameDlgTest, TheMainTimeIsAnIntegerUpTo5999Minutes) {
  struct Case {
    const char* text;
    const char8_t* refusal;
  };
  // 5999 is the last accepted value. The eleven-digit number does not fit a 32-bit int and still
  // gets the range message, while an empty edit has a message of its own.
  const Case cases[] = {
      {"5999", nullptr},
      {"6000", u8"0 から 5999 までの整数を入力してください。"},
      {"99999999999", u8"0 から 5999 までの整数を入力してください。"},
      {"", u8"整数を入力してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Open(DetailedValues());
    SetMinutes(1013, c.text);
    EXPECT_EQ(PressOk(), c.refusal == nullptr);
    if (c.refusal == nullptr) {
      EXPECT_EQ(values.data[kGoteMinutes], 5999);
    } else {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_EQ(messages[0], QString::fromUtf8(c.refusal));
      // Still the 5 from DetailedValues(): a refused text leaves the stored minutes alone.
      EXPECT_EQ(values.data[kGoteMinutes], 5);
    }
    messages.clear();
  }
  // The edit takes digits only.
  Open(DetailedValues());
  Control<QLineEdit>(1008)->clear();
  // insert() is checked like typing, whereas setText() would put in any text. The insertion is
  // refused as a whole, so not even the 3 gets in.
  Control<QLineEdit>(1008)->insert("-3a");
  EXPECT_EQ(Control<QLineEdit>(1008)->text(), "");
}

TEST_F(NormalGameDlgTest, CancelLeavesTheValues) {
  Open(DetailedValues());
  Choose(1001, 1);
  Click(2);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // The combo box stood at 1 when the dialog was cancelled.
  EXPECT_EQ(values.data[kSentePlayer], 0);
  if (const char* out = std::getenv("NORMAL_GAME_DLG_PNG")) {
    Open(DetailedValues());
    dialog->grab().save(QString(out) + "_detailed.png");
    Click(1071);
    dialog->grab().save(QString(out) + "_simple.png");
  }
}

}  // namespace
