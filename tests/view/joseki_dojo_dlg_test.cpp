// The joseki dojo's panel board and its dialog, driven by control ids and
// drawn over the build's own pictures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "dialog_test_support.h"
#include "platform/sj_literal.h"
#include "view/joseki_dojo_dlg.h"
#include "view/joseki_panel_static.h"
#include "view/level_select_dlg.h"
#include "view/score_table_dlg.h"
#include "view_test_support.h"

namespace {

// Exercises the joseki dojo from its record to the pixels of its panel board. Tests write panel
// states into the shared record, call OnInitDialog to load them, then either press panels and read
// the dialog's result or grab the board and compare it with the artwork. The board is a 4 by 4
// grid of cells kW by kH, 320 by 360 in all, with panels numbered row by row from 0. A panel's
// state runs from 0, covered, to 3, mastered, and is kept separately for each strategy, time mode
// and side.
constexpr int kW = 80, kH = 90;

class JosekiDojoDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    // States() has this strategy index built in, so the two must change together.
    record_.strategy = 1;
    record_.timeMode = 0;
    for (int p = 0; p < kJosekiLessonCount; ++p) {
      // Titles count from 1 while panels count from 0: panel 3 is 定跡4.
      record_.lessons.titles.push_back("定跡"_sj + std::to_string(p + 1));
    }
    dialog_.caption = "定跡道場"_sj;
    dialog_.record = &record_;
    dialog_.SetAsker([this](QWidget*, const MessageBoxRequest& request) {
      asked_.push_back(request.text);
      return answer_;
    });
  }

  // Returns a reference to the panel-by-side table inside the record, so assignments through it
  // change what the dialog reads.
  int (&States(int timeMode = 0))[kJosekiPanels][kJosekiSides] { return record_.panelState[1][timeMode]; }
  CJosekiPanelStatic& Board() { return dialog_.Board(); }
  // A press and release at the middle of two panels.
  void PressRelease(int pressed, int released) {
    // The column is the panel modulo 4 and the row is the panel divided by 4. Panel 6 is column 2,
    // row 1, and is pressed at (200, 135).
    Board().PressPanel(pressed % 4 * kW + 40, pressed / 4 * kH + 45);
    if (Board().ReleasePanel(released % 4 * kW + 40, released / 4 * kH + 45)) dialog_.StartPanel();
  }
  const CDib& Drawn() {
    // Grabbing the widget forces a paint, so the image has to be read after it to show the current
    // states.
    Board().grab();
    return *Board().Image();
  }

  JosekiDojoRecord record_;
  CJosekiDojoDlg dialog_{nullptr, ArtworkFolder()};
  std::vector<std::string> asked_;
  int answer_ = IDYES;
};

// The division drops the fraction: 47 * 25 / 12 is 97, 3 * 25 / 12 is 6, and only the full sum of
// 48 gives 100. The number is padded to three places.
TEST_F(JosekiDojoDlgTest, ProgressIsTheStateSumTimes25Over12) {
  struct Case {
    std::vector<int> states;
    const char* shown;
  };
  const Case cases[] = {
      {std::vector<int>(16, 0), "  0 %"},
      {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2}, " 97 %"},  // 47
      {std::vector<int>(16, 3), "100 %"},
      {{1, 2}, "  6 %"},
  };
  for (const Case& c : cases) {
    // Panels beyond a short list are set to 0, or the states of the previous case would add to the
    // sum.
    for (int p = 0; p < 16; ++p) States()[p][0] = p < static_cast<int>(c.states.size()) ? c.states[p] : 0;
    dialog_.OnInitDialog();
    EXPECT_EQ(TextOf(dialog_, 1008), c.shown);
  }
}

TEST_F(JosekiDojoDlgTest, OpenedPanelsComeFromTheirStatesBoardAndCoveredOnesAreRaisedTiles) {
  States()[0][0] = 1;
  States()[5][0] = 2;
  States()[15][0] = 3;
  dialog_.OnInitDialog();
  const CDib& image = Drawn();
  CDib picture(32);
  ASSERT_TRUE(picture.Load(ArtworkFolder() + "bitmaps\\bpp24\\js100a.bmp"));
  // Three boards of 320 lie side by side, one for each opened state.
  ASSERT_EQ(picture.Width(), 960);
  const struct {
    // The source is (state - 1) * 320 plus the cell's own place. Panel 5 in state 2 is column 1,
    // row 1, so it comes from x = 320 + 80 and y = 90.
    int panel, state, sourceX, sourceY;
  } opened[] = {{0, 1, 0, 0}, {5, 2, 320 + 80, 90}, {15, 3, 640 + 240, 270}};
  for (const auto& o : opened) {
    const auto source = CJosekiPanelStatic::PanelSource(o.panel, o.state, false, 320, 360);
    EXPECT_EQ(source.x, o.sourceX);
    EXPECT_EQ(source.y, o.sourceY);
    EXPECT_TRUE(CellShows(image, o.panel % 4 * kW, o.panel / 4 * kH, picture, o.sourceX, o.sourceY, kW, kH, 0xFFFFFFFF))
        << o.panel;
  }
  // Panel 1 is covered: light top and left, black bottom and right, grey face.
  EXPECT_EQ(image.RgbOf(image.Pixel(kW + 10, 0)), 0xFFFFFFu);
  EXPECT_EQ(image.RgbOf(image.Pixel(kW, 10)), 0xFFFFFFu);
  EXPECT_EQ(image.RgbOf(image.Pixel(kW + 10, kH - 1)), 0x000000u);
  EXPECT_EQ(image.RgbOf(image.Pixel(2 * kW - 1, 10)), 0x000000u);
  EXPECT_EQ(image.RgbOf(image.Pixel(kW + 5, 5)), 0xC0C0C0u);
  EXPECT_GT(PixelsOtherThan(image, {kW, kH / 3, kW, kH / 3}, image.ValueOf(192, 192, 192)), 0);  // its number
}

TEST_F(JosekiDojoDlgTest, AllSixteenMasteredShowTheSecondPictureInPlace) {
  // Only side 1 is filled, and the dialog is opened for that side. Its picture is js101b, where
  // side 0 uses the js100 files.
  for (int p = 0; p < 16; ++p) States()[p][1] = 3;
  dialog_.side = 1;
  dialog_.OnInitDialog();
  EXPECT_TRUE(Board().AllMastered());
  CDib picture(32);
  ASSERT_TRUE(picture.Load(ArtworkFolder() + "bitmaps\\bpp24\\js101b.bmp"));
  // One board wide: with every panel mastered there is no state left to choose between.
  EXPECT_EQ(picture.Width(), 320);
  EXPECT_TRUE(CellShows(Drawn(), 0, 0, picture, 0, 0, 320, 360, 0xFFFFFFFF));
}

TEST_F(JosekiDojoDlgTest, AMissingPictureIsToldAndTheBoardStaysBlackUnderItsTiles) {
  CJosekiDojoDlg dialog(nullptr, "/nowhere/");
  // Panel 0 is opened so that its cell shows the bare background. Left covered, it would be hidden
  // by a grey tile and the check for black would fail.
  States()[0][0] = 2;
  dialog.record = &record_;
  const std::vector<std::string> asked = MessagesOnOpening(dialog);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "背景画像を読み込めません。bitmaps フォルダ以下か、設定ファイルが壊れている可能性があります。"_sj);
  dialog.Board().grab();
  EXPECT_EQ(PixelsOtherThan(*dialog.Board().Image(), {0, 0, kW, kH}, 0), 0);
}

TEST_F(JosekiDojoDlgTest, APressAndReleaseOnOnePanelStartsItAtItsStateLevel) {
  States()[6][0] = 2;
  dialog_.OnInitDialog();
  PressRelease(6, 7);  // released elsewhere: nothing
  EXPECT_EQ(dialog_.result(), 0);
  // A release on another panel also drops the pending press, so the next try starts afresh.
  EXPECT_EQ(Board().ChosenPanel(), -1);
  PressRelease(6, 6);
  EXPECT_EQ(dialog_.result(), IDOK);
  EXPECT_EQ(dialog_.panel, 6);
  // With no level choice requested, the panel's state is itself the level: state 2 starts level 2.
  EXPECT_EQ(dialog_.chosenLevel, 2);
}

// Timed play offers levels up to 2 even for an unopened panel. Untimed play offers levels up to
// the panel's state, held at 2, so state 3 still gives 2. An untimed panel in state 0 has just one
// level open, so nothing is asked.
TEST_F(JosekiDojoDlgTest, TheLevelChoiceAsksUnlessTheUntimedPanelIsUnopened) {
  struct Case {
    int timeMode, state;
    bool asks;
    // highest and preselected are checked inside the runner, so they go unused in the row that
    // does not ask.
    int highest, preselected, level;
  };
  const Case cases[] = {
      {1, 0, true, 2, 0, 2},   // timed, unopened: all three levels offered
      {0, 0, false, 0, 0, 0},  // untimed, unopened: the first level
      {0, 1, true, 1, 1, 1},
      {0, 3, true, 2, 2, 2},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, because a result from the previous one would remain set.
    CJosekiDojoDlg dialog(nullptr, ArtworkFolder());
    record_.timeMode = c.timeMode;
    record_.panelState[1][c.timeMode][9][0] = c.state;
    dialog.record = &record_;
    dialog.levelChoice = true;
    dialog.OnInitDialog();
    bool asked = false;
    bool allEnabled = false;
    dialog.SetRunner([&](CModalDialog& inner) {
      auto& levels = dynamic_cast<CLevelSelectDlg&>(inner);
      // The radios get their enabled state here, so this must come before they are inspected.
      levels.OnInitDialog();
      asked = true;
      EXPECT_EQ(levels.mode, c.timeMode);
      EXPECT_EQ(levels.highestLevel, c.highest);
      EXPECT_EQ(levels.chosenLevel, c.preselected);
      allEnabled = Find<QRadioButton>(levels, 1041)->isEnabled() && Find<QRadioButton>(levels, 1040)->isEnabled();
      // Plays the user's choice. In the first case 0 is preselected and 2 is returned, which shows
      // that the dialog takes the value left by the inner one.
      levels.chosenLevel = c.level;
      return IDOK;
    });
    // Panel 9 is column 1, row 2, so its middle is (120, 225).
    dialog.Board().PressPanel(kW + 40, 2 * kH + 45);
    ASSERT_TRUE(dialog.Board().ReleasePanel(kW + 40, 2 * kH + 45));
    dialog.StartPanel();
    // Needed because the checks inside the runner are silently skipped if it is never called.
    EXPECT_EQ(asked, c.asks) << c.timeMode << " " << c.state;
    if (c.timeMode == 1) {
      EXPECT_TRUE(allEnabled);
    }
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.chosenLevel, c.level);
  }
}

TEST_F(JosekiDojoDlgTest, CancellingTheLevelChoiceReturnsToTheBoard) {
  States()[2][0] = 1;
  dialog_.levelChoice = true;
  dialog_.OnInitDialog();
  dialog_.SetRunner([](CModalDialog&) { return IDCANCEL; });
  PressRelease(2, 2);
  // A result of 0 means the dialog has not ended, so another panel can still be pressed.
  EXPECT_EQ(dialog_.result(), 0);
}

TEST_F(JosekiDojoDlgTest, HoverNamesTheLessonAndItsNextLevel) {
  States()[3][0] = 3;
  States()[4][0] = 1;
  dialog_.OnInitDialog();
  dialog_.OnHover(3);
  EXPECT_EQ(TextOf(dialog_, 1007), "定跡4"_sj);
  // State 3 has no next level, so the label says the lesson is conquered. Below that the state is
  // the index of the next level: state 1 names the second, 中級.
  EXPECT_EQ(TextOf(dialog_, 1103), "制覇"_sj);
  dialog_.OnHover(4);
  EXPECT_EQ(TextOf(dialog_, 1103), "中級"_sj);
  // -1 stands for no panel: the title gives way to a fixed text and the level is emptied.
  dialog_.OnHover(-1);
  EXPECT_EQ(TextOf(dialog_, 1007), "選択されていません"_sj);
  EXPECT_EQ(TextOf(dialog_, 1103), "");
  EXPECT_EQ(dialog_.hoveredPanel, -1);
}

TEST_F(JosekiDojoDlgTest, ResetForTheSecondPlayerLeavesTheFirstPlayersPanelsAndResults) {
  for (int p = 0; p < 16; ++p) {
    States()[p][0] = 2;
    States()[p][1] = 3;
    // The fourth index is the side, so this entry must be cleared while the one above it must
    // survive.
    record_.results[1][0][p][0][1][0] = 4;
    record_.results[1][0][p][1][2][3] = 57;
  }
  // Same time mode, panel and side as an entry being reset, so only the strategy index keeps it
  // apart.
  record_.panelState[0][0][0][1] = 1;  // the other strategy
  dialog_.side = 1;
  dialog_.OnInitDialog();
  answer_ = IDNO;
  Click(dialog_, 4);
  EXPECT_EQ(States()[0][1], 3);
  answer_ = IDYES;
  Click(dialog_, 4);
  EXPECT_EQ(asked_.back(), "全てのパネルは伏せられ、スコアはクリアされます。\n本当によろしいですか？"_sj);
  for (int p = 0; p < 16; ++p) {
    EXPECT_EQ(States()[p][1], 0);
    EXPECT_EQ(record_.results[1][0][p][1][2][3], 0);
    EXPECT_EQ(States()[p][0], 2);
    EXPECT_EQ(record_.results[1][0][p][0][1][0], 4);
  }
  EXPECT_EQ(record_.panelState[0][0][0][1], 1);
  // The label and the board must follow the reset at once, since OnInitDialog is not called again.
  EXPECT_EQ(TextOf(dialog_, 1008), "  0 %");
  EXPECT_FALSE(Board().AllMastered());
}

TEST_F(JosekiDojoDlgTest, ChangingTheSideStoresItAndShowsThatSidesBoard) {
  States()[0][1] = 3;
  dialog_.OnInitDialog();
  // click() emits the clicked signal as a user's press would, whereas setChecked() emits only
  // toggled.
  Find<QRadioButton>(dialog_, 1068)->click();
  EXPECT_EQ(record_.lastSide[1][0], 1);
  EXPECT_EQ(Board().Side(), 1);
  // Comes from side 1's single state of 3, as 3 * 25 / 12 is 6. Side 0 has no opened panel and
  // would show 0.
  EXPECT_EQ(TextOf(dialog_, 1008), "  6 %");
  Find<QCheckBox>(dialog_, 1100)->setChecked(true);
  PressRelease(0, 0);
  EXPECT_EQ(dialog_.side, 1);
  EXPECT_TRUE(dialog_.replayAtStart);
  EXPECT_EQ(dialog_.chosenLevel, 2);  // state 3 clamped
}

TEST_F(JosekiDojoDlgTest, TheScoresButtonShowsTheJosekiTable) {
  int kind = 0;
  dialog_.SetRunner([&](CModalDialog& inner) {
    // The inner dialog is not initialised here because its kind is already set when the runner
    // receives it.
    kind = dynamic_cast<CScoreTableDlg&>(inner).kind;
    return IDCANCEL;
  });
  dialog_.OnInitDialog();
  Click(dialog_, 3);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(dialog_.result(), 0);
}

}  // namespace
