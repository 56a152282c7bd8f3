// The dojos' small dialogs, driven by their control ids.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <cstring>

#include "dialog_test_support.h"
#include "platform/sj_literal.h"
#include "view/akg_dojo_dlg.h"
#include "view/blind_dojo_dlg.h"
#include "view/level_select_dlg.h"
#include "view/rank_choice_dlg.h"
#include "view/score_table_dlg.h"
#include "view/senkei_select_dlg.h"

namespace {

// Checks what a caller of these small dialogs relies on: fields set beforehand become control
// contents, and a button id turns the controls back into a result and fields. Each test fills the
// public fields first and then calls OnInitDialog, which loads them into the controls found by
// numeric id. Changes made to the controls after that reach the fields through a click on IDOK.
// The fixture for the dialog that opens others replaces message boxes and inner dialogs with
// callbacks, so nothing waits for a user. Texts are compared in the encoding of the _sj literals,
// which is why combo items pass through Sj here.
std::vector<std::string> Items(const QComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.count(); ++i) items.push_back(Sj(combo.itemText(i)));
  return items;
}

TEST(BlindDojoDlgTest, ListsTheOpenedLevelsWithTheRulesOfTheSelectedOne) {
  CBlindDojoDlg dialog;
  dialog.levelCount = 3;
  // Zero-based, unlike levelCount: index 2 is the third entry, レベル３, and so the last of the three
  // listed.
  dialog.currentLevel = 2;
  dialog.OnInitDialog();
  auto* combo = Find<QComboBox>(dialog, 1066);
  EXPECT_EQ(Items(*combo),
            (std::vector<std::string>{"レベル１（１級）"_sj, "レベル２（初段）"_sj, "レベル３（二段）"_sj}));
  EXPECT_EQ(combo->currentIndex(), 2);
  const char* level2[] = {"存在のみ"_sj, "存在のみ"_sj, "無制限"_sj, "－"_sj, "あり"_sj};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOf(dialog, 1061 + i), level2[i]);

  // Moving from index 2 to 0 makes the combo emit its change signal, so the rule labels must
  // follow without a second OnInitDialog.
  combo->setCurrentIndex(0);
  EXPECT_EQ(TextOf(dialog, 1062), "普通"_sj);
  Click(dialog, IDOK);
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_EQ(dialog.chosenLevel, 0);
}

TEST(BlindDojoDlgTest, TheLastLevelHasTheTimedRulesAndCancelChoosesNothing) {
  CBlindDojoDlg dialog;
  dialog.levelCount = 8;
  dialog.currentLevel = 7;
  dialog.OnInitDialog();
  EXPECT_EQ(TextOf(dialog, 1063), "持10分,秒読30秒,考慮10回"_sj);
  EXPECT_EQ(TextOf(dialog, 1064), "０回"_sj);
  Click(dialog, IDCANCEL);
  EXPECT_EQ(dialog.result(), IDCANCEL);
  // Level 0 is a valid choice, so a cancelled dialog needs -1 to be told apart from it.
  EXPECT_EQ(dialog.chosenLevel, -1);
}

// A radio is enabled when its index is at most highestLevel, but the first stays enabled even at
// -1, so there is something to choose. With highest 1, indices 0 and 1 are enabled and 2 is not.
TEST(LevelSelectDlgTest, CaptionsByCourseAndTheLevelsAboveTheHighestDisabled) {
  struct Case {
    int mode, highest;
    const char* captions[3];
    bool enabled[3];
  };
  const Case cases[] = {
      {1, 1, {"30秒 (&3)"_sj, "20秒 (&2)"_sj, "10秒 (&1)"_sj}, {true, true, false}},
      {1, 2, {"30秒 (&3)"_sj, "20秒 (&2)"_sj, "10秒 (&1)"_sj}, {true, true, true}},
      {0, 0, {"初級 (&3)"_sj, "中級 (&2)"_sj, "上級 (&1)"_sj}, {true, false, false}},
      {0, -1, {"初級 (&3)"_sj, "中級 (&2)"_sj, "上級 (&1)"_sj}, {true, false, false}},
  };
  // The ids skip 1039, so they are listed rather than counted up from the first.
  const int ids[3] = {1038, 1040, 1041};
  for (const Case& c : cases) {
    CLevelSelectDlg dialog;
    dialog.mode = c.mode;
    dialog.highestLevel = c.highest;
    dialog.chosenLevel = 0;
    dialog.OnInitDialog();
    for (int i = 0; i < 3; ++i) {
      auto* radio = Find<QRadioButton>(dialog, ids[i]);
      EXPECT_EQ(Sj(radio->text()), c.captions[i]) << c.mode << " " << c.highest;
      EXPECT_EQ(radio->isEnabled(), c.enabled[i]) << c.mode << " " << c.highest << " " << i;
    }
  }
}

TEST(LevelSelectDlgTest, ThePreselectedLevelIsCheckedAndOkReadsTheRadio) {
  CLevelSelectDlg dialog;
  dialog.mode = 1;
  dialog.highestLevel = 2;
  dialog.chosenLevel = 1;
  dialog.OnInitDialog();
  EXPECT_TRUE(Find<QRadioButton>(dialog, 1040)->isChecked());
  // Radio index 1 was checked on opening. Checking index 2 before OK shows that the result comes
  // from the controls and not from the value passed in.
  Find<QRadioButton>(dialog, 1041)->setChecked(true);
  Click(dialog, IDOK);
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_EQ(dialog.chosenLevel, 2);
}

class AkgDojoDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    // Nonzero entries for dojo 1, so that an unwanted erase would change the bytes compared later.
    record_.rank[1] = 5;
    record_.rows[1][5][0] = 3;
    dialog_.dojo = 1;
    // The dialog holds a pointer to the caller's record. record_ is declared before dialog_ and is
    // therefore destroyed after it.
    dialog_.record = &record_;
    dialog_.rankLine = "辛口道場 ２級"_sj;
    dialog_.recentResults = "○●○"_sj;
    dialog_.comment = "がんばりましょう"_sj;
    dialog_.conditions = "平手 持ち時間なし"_sj;
    // The callback reads answer_ at the time of the question, so a test can change the reply
    // between two clicks on the same dialog.
    dialog_.SetAsker([this](QWidget*, const MessageBoxRequest& question) {
      questions_.push_back(question);
      return answer_;
    });
    dialog_.OnInitDialog();
  }

  AkgDojoRecord record_;
  CAkgDojoDlg dialog_;
  std::vector<MessageBoxRequest> questions_;
  int answer_ = IDNO;
};

TEST_F(AkgDojoDlgTest, ShowsTheCallersTextsUnderTheDojosTitle) {
  EXPECT_EQ(Sj(dialog_.windowTitle()), "辛口道場"_sj);
  EXPECT_EQ(TextOf(dialog_, 1044), "辛口道場 ２級"_sj);
  EXPECT_EQ(TextOf(dialog_, 1088), "○●○"_sj);
  EXPECT_EQ(TextOf(dialog_, 1058), "がんばりましょう"_sj);
  EXPECT_EQ(TextOf(dialog_, 1046), "平手 持ち時間なし"_sj);
  Click(dialog_, IDOK);
  EXPECT_EQ(dialog_.result(), IDOK);
}

TEST_F(AkgDojoDlgTest, NoToTheReEntryQuestionKeepsTheDialogOpenAndTheRecord) {
  AkgDojoRecord before = record_;
  Click(dialog_, 5);
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0].text, "再入門すると今までの成績が消去されてしまいますが、よろしいですか。"_sj);
  EXPECT_EQ(questions_[0].buttons, MessageButtons::kYesNo);
  EXPECT_EQ(questions_[0].icon, MessageIcon::kExclamation);
  EXPECT_EQ(dialog_.result(), 0);  // not ended
  EXPECT_EQ(std::memcmp(&before.rank, &record_.rank, sizeof record_.rank), 0);
  EXPECT_EQ(std::memcmp(&before.rows, &record_.rows, sizeof record_.rows), 0);

  // The same dialog can be pressed again because No left it open. Yes ends it with IDYES, which
  // the caller can tell from a plain IDOK.
  answer_ = IDYES;
  Click(dialog_, 5);
  EXPECT_EQ(dialog_.result(), IDYES);
}

TEST_F(AkgDojoDlgTest, TheScoreListShowsThisDojosTableAndLeavesTheDialogOpen) {
  int kind = 0;
  std::string title;
  // Takes the place of running the inner dialog. The cast to a reference throws if anything but
  // the score table is opened.
  dialog_.SetRunner([&](CModalDialog& inner) {
    auto& table = dynamic_cast<CScoreTableDlg&>(inner);
    // Initialised by hand, since the runner replaces the normal opening and the title is read
    // straight afterwards.
    table.OnInitDialog();
    kind = table.kind;
    title = Sj(table.windowTitle());
    return IDCANCEL;
  });
  Click(dialog_, 6);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(title, "辛口道場通算成績"_sj);
  EXPECT_EQ(dialog_.result(), 0);
}

TEST(RankChoiceDlgTest, NamesTheDojoAndGivesTheChoiceAsARankIndex) {
  CRankChoiceDlg dialog;
  dialog.dojoName = "激辛道場"_sj;
  dialog.chosenRank = 4;
  dialog.OnInitDialog();
  EXPECT_EQ(TextOf(dialog, 1089), "激辛道場"_sj);
  auto* combo = Find<QComboBox>(dialog, 1090);
  EXPECT_EQ(Items(*combo), (std::vector<std::string>{"４級"_sj, "３級"_sj, "２級"_sj, "１級"_sj, "初段"_sj}));
  EXPECT_EQ(combo->currentIndex(), 4);
  combo->setCurrentIndex(1);
  Click(dialog, IDOK);
  EXPECT_EQ(dialog.chosenRank, 1);
  // The combo starts at ４級, while rank indices start lower: both checked choices map to three
  // more, 1 to 4 and 4 to 7.
  EXPECT_EQ(CRankChoiceDlg::RankIndexOfChoice(dialog.chosenRank), 4);  // ３級
  EXPECT_EQ(CRankChoiceDlg::RankIndexOfChoice(4), 7);                  // 初段
}

TEST(SenkeiSelectDlgTest, ChecksTheRecordsChoicesAndReadsThemBack) {
  CSenkeiSelectDlg dialog;
  dialog.strategy = 1;
  dialog.timeMode = 0;
  dialog.OnInitDialog();
  // The strategy and time radios must be separate exclusive groups. In one shared group, checking
  // 1017 would uncheck 1014.
  EXPECT_TRUE(Find<QRadioButton>(dialog, 1014)->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(dialog, 1017)->isChecked());
  // Both choices are flipped, strategy from 1 to 0 and time from 0 to 1, so values left over from
  // opening cannot pass.
  Find<QRadioButton>(dialog, 1013)->setChecked(true);
  Find<QRadioButton>(dialog, 1018)->setChecked(true);
  Click(dialog, IDOK);
  EXPECT_EQ(dialog.result(), IDOK);
  EXPECT_EQ(dialog.strategy, 0);
  EXPECT_EQ(dialog.timeMode, 1);
}

}  // namespace
