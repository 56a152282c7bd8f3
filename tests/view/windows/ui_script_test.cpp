// The program's start-up, navigation and window placement played through
// ui_script.
#include <vector>

#include "tests/view/windows/ui_script_fixture.h"

namespace {

using namespace ui_script_run;

// Four state commands report ply 0, then 2 after two forward steps, 1 after the click on row 1,
// and 7 at the end. The move list has 8 rows for 7 plies because row 0 is the starting position,
// so the selected row equals the ply.
TEST_F(UiScript, RecordFromTheCommandLineFollowsNavigation) {
  Settle();
  const Played run =
      Play("start " + record +
           U("\nstate\nmenu 32809\nmenu 一手次\nstate\nclick list 1\nstate\nmenu 最後\nstate\nquit\n"_sj));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has(
      U("mode 0x00000000 ply 0/7 modified 0 title comments.kif - 翠嶺将棋４ピコ②\nstatus 棋譜鑑賞 | 先手番"_sj)))
      << run.out;
  EXPECT_TRUE(run.Has(U("movelist 8 selected 0\ncomment 対局前のコメント\\n開始局面の二行目"_sj))) << run.out;
  EXPECT_TRUE(run.Has(U(
      "ply 2/7 modified 0 title comments.kif - 翠嶺将棋４ピコ②\nstatus 棋譜鑑賞 | 先手番 |  | \nmovelist 8 selected 2"_sj)))
      << run.out;
  // Joined to the comment text below, this makes one unbroken match, so the comment must be the
  // one printed with ply 1 and not with another state.
  const std::string atPlyOne = U(
      "ply 1/7 modified 0 title comments.kif - 翠嶺将棋４ピコ②\nstatus 棋譜鑑賞 | 後手番 |  | \nmovelist 8 selected 1\n"_sj);
  EXPECT_TRUE(run.Has(atPlyOne + U("comment 角道を開ける手"_sj))) << run.out;
  EXPECT_TRUE(run.Has("ply 7/7")) << run.out;
}

// The window shows the renderer's picture of the same position and size.
TEST_F(UiScript, BoardShotEqualsTheRenderersPicture) {
  Settle();
  const std::string shot = (home / "board.png").string();
  ASSERT_EQ(Play("start " + record + "\nresize 900 700\nwait idle 800\nshot " + shot + "\nquit\n").status, 0);
  const QImage window(QString::fromStdString(shot));
  ASSERT_FALSE(window.isNull());
  const QImage picture = Rendered(window, 0);
  // Sizes are compared first, so a wrong window size is reported as such and not as a difference
  // in pixels.
  ASSERT_EQ(picture.size(), window.size());
  // QImage equality also compares the pixel format, so the loaded PNG is brought to RGB32 before
  // the comparison.
  EXPECT_EQ(picture, window.convertToFormat(QImage::Format_RGB32));
}

// One state is taken at the start and one a step later, so both side names have to turn up in the
// status.
TEST_F(UiScript, HandicapRecordNamesTheSidesByHandicap) {
  Settle();
  const Played run = Play("start " + std::string(RECORD_FIXTURES) + "/handicap.kif\nstate\nmenu 32809\nstate\nquit\n");
  EXPECT_TRUE(run.Has(U("status 棋譜鑑賞 | 上手番"_sj))) << run.out;
  EXPECT_TRUE(run.Has(U("status 棋譜鑑賞 | 下手番"_sj))) << run.out;
}

// Two forward steps put the record at ply 2 before the mode changes. The click on row 5 must then
// leave both the ply and the selected row at 2.
TEST_F(UiScript, MoveListClickRefusedDuringAGameSnapsBack) {
  Settle();
  const Played run = Play("start " + record + "\nmenu 32809\nmenu 32809\nmode 6\nclick list 5\nstate\nquit\n");
  EXPECT_TRUE(run.Has(U(
      "ply 2/7 modified 0 title comments.kif - 翠嶺将棋４ピコ②\nstatus 棋譜鑑賞 | 先手番 |  | \nmovelist 8 selected 2"_sj)))
      << run.out;
}

// Both ways out are tried in mode 6, the menu command and quit. The state after them shows that
// the program still runs in that mode with nothing changed, and mode 0 lets the last quit end the
// run.
TEST_F(UiScript, ClosingDuringAGameIsRefused) {
  Settle();
  const Played run = Play("start\nmode 6\nmenu 57665\nquit\nstate\nmode 0\nquit\n");
  EXPECT_TRUE(run.Has("refused 57665\n")) << run.out;
  EXPECT_TRUE(run.Has("close refused\n")) << run.out;
  EXPECT_TRUE(run.Has(U("message  | 対局中、認定中は終了できません。"_sj))) << run.out;
  EXPECT_TRUE(run.Has("\nmode 0x00000006 ply 0/0")) << run.out;
}

// Settle is left out on purpose, since the first run must find an unprepared profile. The second
// run has no answers queued and must show neither dialog, which proves that the first run's
// results were kept.
TEST_F(UiScript, FirstRunMeasuresTheSpeedAndTheSoundWarningCanBeSilenced) {
  const Played first =
      Play("answer COnePointDlg 1111=0 result=1\nanswer COnePointDlg 1111=0 result=1\nstart\nquit\n", "", "none");
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_TRUE(first.Has("dialog CMachineSpeedDlg\n")) << first.out;
  EXPECT_TRUE(first.Has("dialog COnePointDlg\n")) << first.out;
  EXPECT_NE(Profile().find("MachineSpeed"), std::string::npos);
  const Played second = Play("start\nquit\n", "", "none");
  EXPECT_FALSE(second.Has("CMachineSpeedDlg")) << second.out;
  EXPECT_FALSE(second.Has("COnePointDlg")) << second.out;
}

// Three runs share one home: the first shows the default placement, the second changes it and
// quits, and the third reads it back. The last pattern begins after the position, so it pins the
// size and the maximised flag but not x and y.
TEST_F(UiScript, WindowPlacementPersists) {
  Settle();
  const Played first = Play("start\nstate\nquit\n");
  EXPECT_TRUE(first.Has("window 0 0 640 480 maximised 1")) << first.out;
  Play("start\nresize 700 500\nmove-frame 30 40\nquit\n");
  const Played reopened = Play("start\nstate\nquit\n");
  EXPECT_TRUE(reopened.Has(" 700 500 maximised 0")) << reopened.out;
}

TEST_F(UiScript, StartUpFailuresLeaveTheProfileAsItWas) {
  Settle();
  const std::string before = Profile();
  // With an empty profile the comparisons below would hold without proving anything.
  ASSERT_FALSE(before.empty());
  // No board-design file: a copy of the install tree without it.
  const fs::path data = home / "install";
  // The data folder is created empty, so the start fails for want of configP2.dat, whose name must
  // appear in the output.
  fs::create_directories(data / "data");
  const Played noDesign = Play("start\nquit\n", "--data " + data.string());
  EXPECT_TRUE(noDesign.Has("start -> 0")) << noDesign.out;
  EXPECT_TRUE(noDesign.Has("configP2.dat")) << noDesign.out;
  EXPECT_EQ(Profile(), before);
  // A damaged store file is reported and stays where it is.
  std::ofstream(ProfilePath(), std::ios::binary | std::ios::app) << "\n[[[broken";
  // Read again after the damage is appended, so the last check proves that the failed start
  // neither mended nor rewrote the file.
  const std::string damaged = Profile();
  const Played broken = Play("start\nquit\n");
  EXPECT_TRUE(broken.Has("start -> 0")) << broken.out;
  EXPECT_TRUE(broken.Has(U("レジストリから読み込むのに失敗しました"_sj))) << broken.out;
  EXPECT_EQ(Profile(), damaged);
}

// Both starts belong to one script, so the second happens while the first is still running. One
// must return 1 and the other 0.
TEST_F(UiScript, SecondCopyEndsWithoutAMessage) {
  Settle();
  const Played run = Play("start\nstart\nquit\n");
  EXPECT_TRUE(run.Has("start -> 1\n")) << run.out;
  EXPECT_TRUE(run.Has("start -> 0\n")) << run.out;
  EXPECT_FALSE(run.Has("message")) << run.out;
}

TEST_F(UiScript, ViewCommandsSnapshotAndWindowSizes) {
  Settle();
  const Played run = Play("start " + record +
                          "\nmenu 32792\nstate\nmenu 32792\nmenu 32792\nresize 700 500\nmenu 32837\nstate\n"
                          "menu 32838\nstate\nquit\n");
  EXPECT_TRUE(run.Has(U("title 無題 - 翠嶺将棋４ピコ②\nstatus 対局 |"_sj))) << run.out;
  // The sizes are the window's, frame included: the client areas differ as
  // 640 x 480 and 800 x (600 - 24) do.
  std::vector<std::pair<int, int>> sizes;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    int x, y, w, h;
    // Lines for a maximised window are passed over, and sscanf must fill all four numbers before a
    // size counts.
    if (line.ends_with("maximised 0") && std::sscanf(line.c_str(), "window %d %d %d %d", &x, &y, &w, &h) == 4) {
      sizes.emplace_back(w, h);
    }
  }
  ASSERT_GE(sizes.size(), 2u) << run.out;
  // An earlier state may have added a size as well, so the two wanted ones are taken from the end:
  // they follow menu 32837 and menu 32838. The frame is the same in both and drops out of the
  // difference, leaving 800 - 640 = 160 and 576 - 480 = 96.
  const auto small = sizes[sizes.size() - 2], large = sizes.back();
  EXPECT_EQ(large.first - small.first, 160);
  EXPECT_EQ(large.second - small.second, 96);
  EXPECT_LE(small.first, 640);
}

// Record edit by scripted moves. 8h2b may promote: only the promoted bishop
// takes 2c after 4a3b, so the ply tells the answer; B*5e drops from the hand.
TEST_F(UiScript, MovesByMouseAndKeysAnswerThePromotion) {
  // In the second case the bishop stays unpromoted and cannot step straight from 2b to 2c. That
  // move is refused, so six scripted moves give only five plies: four before it and the drop after
  // it.
  Settle();
  struct Case {
    const char* extra;
    const char* moves;
    const char* state;
  } cases[] = {
      {"", "7g7f 3c3d 8h2b+ 4a3b 2b2c 3b2c B*5e", "ply 7/7 modified 1"},
      {"--keys", "7g7f 3c3d 8h2b 4a3b 2b2c B*5e", "ply 5/5 modified 1"},
  };
  for (const Case& c : cases) {
    // The mode is written in hexadecimal: 18000002 comes back as 0x18000002 in the state line.
    std::string script = "start\nmode 18000002\n";
    std::istringstream moves(c.moves);
    for (std::string move; moves >> move;) script += "move " + move + "\n";
    const Played run = Play(script + "state\nmode 0\nquit\n", c.extra);
    EXPECT_EQ(run.status, 0) << c.extra << run.out;
    // The moves print nothing of their own.
    EXPECT_TRUE(run.Has("dialog CStartMenuDlg\nmode 0x18000002 " + std::string(c.state))) << c.extra << run.out;
  }
}

TEST_F(UiScript, BadScriptEndsWithStatusTwo) { EXPECT_EQ(Play("frobnicate\n").status, 2); }

}  // namespace
