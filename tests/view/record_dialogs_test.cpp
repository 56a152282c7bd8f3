// The record dialogs, driven by their control ids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "app/app_settings.h"
#include "app/record_dialog_rules.h"
#include "dialog_answers.h"
#include "dialog_test_support.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "tests/view/view_test_support.h"
#include "view/branch_select_dlg.h"
#include "view/kifu_analysis_dlg.h"
#include "view/kifu_info_dlg.h"
#include "view/kifu_select_dlg.h"
#include "view/qt_dialog_port.h"
#include "view/special_sashite_dlg.h"
#include "view/used_time_dlg.h"

namespace {

// Checks the record dialogs in two ways: directly, and through the dialog port. The direct tests
// fill a dialog's public fields, call OnInitDialog to carry them into the controls, change
// controls by id, and click OK to read them back. A refusal must leave the result at 0, so that
// the dialog stays open, and messages go to a list instead of a message box. The port test hands
// over plain values and answers the modal window, showing that accepted input reaches the caller's
// values.
std::string EditText(const QWidget& dialog, int id) { return Sj(Find<QLineEdit>(dialog, id)->text()); }

// Records the messages a dialog shows.
std::vector<std::string>& Told(CModalDialog& dialog, std::vector<std::string>& told) {
  // The asker stands in for the message box and answers OK at once, so a refusal cannot block the
  // test. It keeps a reference to the list, which must therefore still exist whenever the dialog
  // asks.
  dialog.SetAsker([&told](QWidget*, const MessageBoxRequest& request) {
    EXPECT_EQ(request.icon, MessageIcon::kExclamation);
    told.push_back(request.text);
    return IDOK;
  });
  return told;
}

// The fields are set before OnInitDialog, since that call copies them into the edits. Later edits
// reach the fields through OK: the changed name and date come back, and the untouched title comes
// back as it was.
TEST(KifuInfoDlgTest, ShowsTheFiveTextsAndKeepsWhatOkReads) {
  CKifuInfoDlg dialog;
  dialog.date = "2026/12/19";
  dialog.title = "第１局"_sj;
  dialog.event = "名人戦"_sj;
  dialog.sente = "先手さん"_sj;
  dialog.gote = "後手さん"_sj;
  dialog.OnInitDialog();
  EXPECT_EQ(EditText(dialog, 1090), "2026/12/19");
  EXPECT_EQ(EditText(dialog, 1092), "第１局"_sj);
  EXPECT_EQ(EditText(dialog, 1091), "名人戦"_sj);
  EXPECT_EQ(EditText(dialog, 1093), "先手さん"_sj);
  EXPECT_EQ(EditText(dialog, 1094), "後手さん"_sj);
  EXPECT_EQ(TextOf(dialog, 1089), "今日の日付を設定(&S)"_sj);

  Click(dialog, 1089);
  // The button writes the current time, so the test checks the form and not a value. A text such
  // as 2026/12/19(Sat) 08:05:09 matches.
  const QRegularExpression today(R"(^\d{4}/\d\d/\d\d\((Sun|Mon|Tue|Wed|Thu|Fri|Sat)\) \d\d:\d\d:\d\d$)");
  EXPECT_TRUE(today.match(Find<QLineEdit>(dialog, 1090)->text()).hasMatch()) << EditText(dialog, 1090);
  Find<QLineEdit>(dialog, 1094)->setText(ToQt("上手"_sj));
  Click(dialog, IDOK);
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_EQ(dialog.gote, "上手"_sj);
  EXPECT_EQ(dialog.title, "第１局"_sj);
  EXPECT_TRUE(today.match(ToQt(dialog.date)).hasMatch());
}

// Covers the two different refusals of the seconds field and its lower bound.
TEST(UsedTimeDlgTest, RefusesANegativeNumberAndTextThatIsNoInteger) {
  struct Case {
    const char* text;
    const char* message;  // nothing: accepted
  };
  // The text -5 is an integer but fails the sign check; the empty text and 99999999999, which is
  // too large for a 32-bit int, fail as integers. Zero is the smallest accepted value.
  const Case cases[] = {
      {"-5", "0以上の値を入力してください"_sj},
      {"", "整数を入力してください。"_sj},
      {"99999999999", "整数を入力してください。"_sj},
      {"0", nullptr},
      {"75", nullptr},
  };
  for (const Case& c : cases) {
    // A new dialog for each case starts with result 0 and no messages, so one case cannot hide the
    // outcome of another.
    CUsedTimeDlg dialog;
    std::vector<std::string> told;
    Told(dialog, told);
    dialog.seconds = 12;
    dialog.OnInitDialog();
    EXPECT_EQ(EditText(dialog, 1086), "12");
    SetEditText(dialog, 1086, c.text);
    Find<QCheckBox>(dialog, 1105)->setChecked(true);
    Click(dialog, IDOK);
    if (c.message != nullptr) {
      // A refusal gives exactly one message, leaves the dialog unfinished and keeps the 12 seconds
      // it was given.
      EXPECT_EQ(told, std::vector<std::string>{c.message}) << c.text;
      EXPECT_EQ(dialog.result(), 0) << c.text;
      EXPECT_EQ(dialog.seconds, 12);
    } else {
      EXPECT_TRUE(told.empty()) << c.text;
      EXPECT_EQ(dialog.result(), IDOK);
      EXPECT_EQ(dialog.seconds, std::stoi(c.text));
      EXPECT_TRUE(dialog.allMoves);
    }
  }
}

// The choice is an index into the list in both directions: it preselects a row on opening and
// holds the selected row after OK. The order of the rows is therefore part of the contract with
// SpecialSashiteChoices.
TEST(SpecialSashiteDlgTest, ListsTheSpecialEntriesInOrderFromTheLastChoice) {
  CSpecialSashiteDlg dialog;
  dialog.choice = 1;
  dialog.OnInitDialog();
  auto* combo = Find<QComboBox>(dialog, 1106);
  ASSERT_EQ(combo->count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Sj(combo->itemText(i)), SpecialSashiteChoices()[i]);
  EXPECT_EQ(Sj(combo->itemText(0)), "中断"_sj);
  EXPECT_EQ(Sj(combo->itemText(11)), "持将棋"_sj);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(TextOf(dialog, IDOK), "挿入"_sj);
  combo->setCurrentIndex(9);
  Click(dialog, IDOK);
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_EQ(dialog.choice, 9);
}

// Opens the dialog on a record of 30 moves with the range radio chosen. The message list is
// attached and the fields are filled before OnInitDialog, so the controls start from these values.
class KifuAnalysisDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    Told(dialog_, told_);
    dialog_.moves = 30;
    dialog_.seconds = 5;
    dialog_.rangeChoice = 1;
    dialog_.firstPly = 0;
    dialog_.lastPly = 30;
    dialog_.OnInitDialog();
  }
  CKifuAnalysisDlg dialog_;
  std::vector<std::string> told_;
};

TEST_F(KifuAnalysisDlgTest, TheRangeEditsFollowTheRadios) {
  EXPECT_TRUE(Find<QRadioButton>(dialog_, 1008)->isChecked());
  EXPECT_TRUE(Find<QLineEdit>(dialog_, 1009)->isEnabled());
  // Choosing the other radio disables both range edits, since the whole record needs no bounds.
  Find<QRadioButton>(dialog_, 1007)->click();
  EXPECT_FALSE(Find<QLineEdit>(dialog_, 1009)->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(dialog_, 1010)->isEnabled());

  // With no range choice neither radio is checked, and the edits stay disabled just as they are
  // for the whole record.
  CKifuAnalysisDlg fresh;
  fresh.OnInitDialog();  // the range choice -1 of a new dialog
  EXPECT_FALSE(Find<QRadioButton>(fresh, 1007)->isChecked());
  EXPECT_FALSE(Find<QRadioButton>(fresh, 1008)->isChecked());
  EXPECT_FALSE(Find<QLineEdit>(fresh, 1010)->isEnabled());
}

// Tries the limits of the range and of the seconds against the 30 moves set up by the fixture.
TEST_F(KifuAnalysisDlgTest, AcceptsTheRecordsLengthAsTheLastPlyAndRefusesWhatDoesNotFit) {
  struct Case {
    int radio;
    const char *seconds, *first, *last;
    const char* message;  // nothing: accepted
  };
  // With radio 1008, the range 0-30 fits and 0-31 exceeds the length; 11-10 is reversed and -1
  // lies before the start. With radio 1007 the range is not checked, so 0-99 passes although the
  // record has 30 moves. Seconds are checked for both radios, and the cases probe 1 and 65535
  // together with their outer neighbours 0 and 65536.
  const Case cases[] = {
      {1008, "5", "0", "30", nullptr},
      {1008, "5", "0", "31", "範囲指定が不正です。終了手数が最大値(30)を超えています"_sj},
      {1008, "5", "11", "10", "範囲指定が不正です。開始手数が０未満、もしくは終了手数を超えています"_sj},
      {1008, "5", "-1", "10", "範囲指定が不正です。開始手数が０未満、もしくは終了手数を超えています"_sj},
      {1007, "5", "0", "99", nullptr},
      {1007, "1", "0", "0", nullptr},
      {1007, "65535", "0", "0", nullptr},
      {1007, "0", "0", "0", "1 から 65535 までの整数を入力してください。"_sj},
      {1007, "65536", "0", "0", "1 から 65535 までの整数を入力してください。"_sj},
  };
  for (const Case& c : cases) {
    // One dialog serves all the cases, so the messages are cleared here and the result is reset
    // below. Without that, an accepted case would leave IDOK behind for the next refusal.
    told_.clear();
    Find<QRadioButton>(dialog_, c.radio)->click();
    SetEditText(dialog_, 1011, c.seconds);
    SetEditText(dialog_, 1009, c.first);
    SetEditText(dialog_, 1010, c.last);
    dialog_.setResult(0);
    Click(dialog_, IDOK);
    const std::string what = std::string(c.seconds) + " " + c.first + "-" + c.last;
    if (c.message != nullptr) {
      EXPECT_EQ(told_, std::vector<std::string>{c.message}) << what;
      EXPECT_EQ(dialog_.result(), 0) << what;
    } else {
      EXPECT_TRUE(told_.empty()) << what << " " << (told_.empty() ? "" : told_[0]);
      EXPECT_EQ(dialog_.result(), IDOK) << what;
      EXPECT_EQ(dialog_.seconds, std::stoi(c.seconds));
      // The stored choice is the position of the radio in its group: 0 for 1007 and 1 for 1008.
      EXPECT_EQ(dialog_.rangeChoice, c.radio == 1008 ? 1 : 0);
      // The last ply is read back even when the range is not in use, so the case 0-99 leaves 99 in
      // the field.
      EXPECT_EQ(dialog_.lastPly, std::stoi(c.last));
    }
  }
}

// An install folder whose kifu folder holds the index "test.dir".
class KifuSelectDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("kifu_select_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_ / "kifu");
    // The number after a folder's name counts its direct children, not all the lines below it. The
    // first folder has 2: a record and the inner folder, which in turn owns 1. The last record
    // therefore falls back to the top level. The stream is a temporary, so the file is flushed and
    // closed before the dialog reads it.
    std::ofstream(folder_ / "kifu" / "test.dir", std::ios::binary) << "%node 名局集\t2\n"_sj
                                                                   << "%leaf 第一局\tone.kif\n"_sj
                                                                   << "%node 内側\t1\n"_sj
                                                                   << "%leaf 第二局\tdeep\\two.kif\n"_sj
                                                                   << "%leaf 外の局\tthree.kif\n"_sj;
    dialog_.installFolder = SystemFolder(folder_);
    dialog_.indexName = "test.dir";
    dialog_.checkLabel = "棋譜を自動的に再生する(&A)"_sj;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  QTreeWidget* Tree() { return Find<QTreeWidget>(dialog_, 1145); }
  // The dialog gives full paths with backslashes, built from the install folder, the kifu folder
  // and the file named in the index.
  std::string KifuFolder() const { return dialog_.installFolder + "kifu\\"; }

  std::filesystem::path folder_;
  CKifuSelectDlg dialog_;
};

TEST_F(KifuSelectDlgTest, ShowsTheTreeWithThePreviousRecordSelectedInsideItsOpenFolders) {
  // The previous path is what selects the item: it matches the second record, two levels deep, so
  // both folders around it must be open.
  dialog_.path = KifuFolder() + "deep\\two.kif";
  dialog_.check = true;
  dialog_.OnInitDialog();
  QTreeWidget* tree = Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  QTreeWidgetItem* folder = tree->topLevelItem(0);
  EXPECT_EQ(Sj(folder->text(0)), "名局集"_sj);
  EXPECT_EQ(Sj(tree->topLevelItem(1)->text(0)), "外の局"_sj);
  ASSERT_EQ(folder->childCount(), 2);
  QTreeWidgetItem* inner = folder->child(1);
  ASSERT_EQ(inner->childCount(), 1);
  EXPECT_TRUE(folder->isExpanded());
  EXPECT_TRUE(inner->isExpanded());
  EXPECT_EQ(tree->currentItem(), inner->child(0));
  EXPECT_TRUE(Find<QCheckBox>(dialog_, 1155)->isChecked());
  EXPECT_EQ(Sj(Find<QCheckBox>(dialog_, 1155)->text()), "棋譜を自動的に再生する(&A)"_sj);

  Find<QCheckBox>(dialog_, 1155)->setChecked(false);
  // Selecting a top-level record and pressing OK replaces the path with that record's file under
  // the kifu folder, and the cleared box is read back too.
  tree->setCurrentItem(tree->topLevelItem(1));
  Click(dialog_, IDOK);
  EXPECT_EQ(dialog_.result(), IDOK);
  EXPECT_EQ(dialog_.path, KifuFolder() + "three.kif");
  EXPECT_FALSE(dialog_.check);
}

TEST_F(KifuSelectDlgTest, OkOnAFolderDoesNothingAndWithoutAPreviousRecordTheFirstFolderOpens) {
  // This path matches no record of the index, so nothing is selected and just the first folder
  // opens, without the folder inside it.
  dialog_.path = "elsewhere.kif";
  dialog_.OnInitDialog();
  QTreeWidget* tree = Tree();
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_FALSE(tree->topLevelItem(0)->child(1)->isExpanded());
  Click(dialog_, IDOK);  // nothing selected
  EXPECT_EQ(dialog_.result(), 0);
  // The second child is a folder, not a record. OK ignores it as it ignores an empty selection:
  // the dialog stays open and the old path is kept.
  tree->setCurrentItem(tree->topLevelItem(0)->child(1));
  Click(dialog_, IDOK);
  EXPECT_EQ(dialog_.result(), 0);
  EXPECT_EQ(dialog_.path, "elsewhere.kif");
}

// An index that cannot be found is no error for the dialog: it opens with an empty tree, and OK
// then has nothing to accept.
TEST_F(KifuSelectDlgTest, AMissingIndexLeavesTheTreeEmpty) {
  dialog_.indexName = "none.dir";
  dialog_.OnInitDialog();
  EXPECT_EQ(Tree()->topLevelItemCount(), 0);
  Click(dialog_, IDOK);
  EXPECT_EQ(dialog_.result(), 0);
}

// The dialog is given a pointer to the texts, so the vector is declared before it and outlives it.
class BranchSelectDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    dialog_.texts = &texts_;
    dialog_.place = QPoint(140, 90);
    dialog_.OnInitDialog();
  }
  QListWidget* List() { return Find<QListWidget>(dialog_, 1023); }
  std::vector<std::string> texts_{"▲７六歩"_sj, "▲２六歩"_sj, "▲５六歩"_sj};
  CBranchSelectDlg dialog_;
};

TEST_F(BranchSelectDlgTest, OpensAtItsPointWithTheTextsInOrderAndOkChoosesTheSelectedOne) {
  EXPECT_EQ(dialog_.pos(), QPoint(140, 90));
  ASSERT_EQ(List()->count(), 3);
  EXPECT_EQ(Sj(List()->item(1)->text()), "▲２六歩"_sj);
  EXPECT_EQ(List()->font().family(), "IPAMincho");
  EXPECT_EQ(List()->font().pointSize(), 12);
  EXPECT_EQ(TextOf(dialog_, IDOK), "選択(&S)"_sj);
  // A result of 0 is also the number of the first row, so the test looks at the selection as well
  // to show that nothing was chosen.
  Click(dialog_, IDOK);  // nothing selected
  EXPECT_EQ(dialog_.result(), 0);
  EXPECT_TRUE(List()->selectedItems().isEmpty());
  List()->setCurrentRow(2);
  Click(dialog_, IDOK);
  // The result is the row number itself and not IDOK: the third text gives 2.
  EXPECT_EQ(dialog_.result(), 2);
}

TEST_F(BranchSelectDlgTest, ADoubleClickChoosesAndEscapeGivesMinusOne) {
  List()->setCurrentRow(1);
  // The signal is raised directly, which tests the dialog's reaction without simulating mouse
  // events.
  List()->itemDoubleClicked(List()->item(1));
  EXPECT_EQ(dialog_.result(), 1);
  PressEscape(dialog_);
  // Escape gives -1 because 0 is already taken by the first row.
  EXPECT_EQ(dialog_.result(), -1);
}

// The dialog port runs the record dialogs as modal windows.
TEST(RecordDialogPortTest, RunsTheRecordDialogsOverTheValues) {
  // Each call blocks until its window is closed, so the answer is prepared before it. The values
  // are both input and output.
  QtDialogPort port;
  UsedTimeValues time{30, false};
  Answer([](QWidget& dialog) {
    SetEditText(dialog, 1086, "42");
    Click(dialog, IDOK);
  });
  EXPECT_EQ(port.RunUsedTime(time), IDOK);
  EXPECT_EQ(time.seconds, 42);

  AnalysisSetting analysis;
  using namespace analysis_value;
  analysis.data[kRangeChoice] = 1;
  analysis.data[kLastPly] = 20;
  analysis.data[kSecondsPerMove] = 3;
  Answer([](QWidget& dialog) {
    SetEditText(dialog, 1010, "12");
    Find<QCheckBox>(dialog, 1013)->setChecked(true);
    Click(dialog, IDOK);
  });
  // The second argument is the length of the record, 20, so the new last ply 12 fits. The seconds
  // were not edited and must come back as 3.
  EXPECT_EQ(port.RunKifuAnalysis(analysis, 20), IDOK);
  EXPECT_EQ(analysis.data[kLastPly], 12);
  EXPECT_EQ(analysis.data[kInsertFlag], 1);
  EXPECT_EQ(analysis.data[kSecondsPerMove], 3);

  KifuInfoValues info{"", "title", "", "", ""};
  Answer([](QWidget& dialog) { Click(dialog, IDCANCEL); });
  EXPECT_EQ(port.RunKifuInfo(info), IDCANCEL);
  // Cancel must leave the caller's values as they were.
  EXPECT_EQ(info.title, "title");

  Answer([](QWidget& dialog) { PressEscape(dialog); });
  EXPECT_EQ(port.RunBranchSelect({"a", "b"}, 0), -1);
}

}  // namespace
