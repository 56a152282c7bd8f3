// The training courses through the program's menu with the real dialogs
// (answered by control id), the real view and the engine: the blindfold
// dojo's levels, the graded dojos' visits and training positions, the joseki
// dojo's lesson and the certificates.
#include "tests/view/windows/course_run_fixture.h"

namespace {

using namespace ui_script_run;

// Every level from the level dialog to a game under its mask, resigned, and
// the dialog offered again by the result.
TEST_F(CourseRun, BlindfoldDojoPlaysEachLevelUnderItsMask) {
  struct Level {
    const char *own, *other, *time;
    const char* mask;
    const char* mode;  // 待った and カンニング up to level 6
  };
  const Level levels[8] = {
      {"存在・向き"_sj, "普通"_sj, "無制限"_sj, "0x10", "0x19800076"},
      {"存在・向き"_sj, "存在・向き"_sj, "無制限"_sj, "0x11", "0x19800076"},
      {"存在のみ"_sj, "存在のみ"_sj, "無制限"_sj, "0x22", "0x19800076"},
      {"利きのみ（透明）"_sj, "存在・向き"_sj, "無制限"_sj, "0x31", "0x19800076"},
      {"利きのみ（透明）"_sj, "利きのみ（透明）"_sj, "無制限"_sj, "0x33", "0x19800076"},
      {"完全透明"_sj, "完全透明"_sj, "無制限"_sj, "0x33", "0x19800076"},
      {"完全透明"_sj, "完全透明"_sj, "無制限"_sj, "0x33", "0x18000076"},
      {"完全透明"_sj, "完全透明"_sj, "持10分,秒読30秒,考慮10回"_sj, "0x33", "0x18000076"},
  };
  Store("BlindLevel", "8:0");
  std::string script;
  for (int level = 0; level < 8; ++level) {
    script += "answer CBlindDojoDlg 1066=" + std::to_string(level) + " show=1061 show=1062 show=1063 result=1\n";
    if (level > 0) script += kDoNotSave;
  }
  script += "answer CBlindDojoDlg result=2\nstart\nmenu 32829\n";
  for (int level = 0; level < 8; ++level) script += "move 7g7f\nwait move 20000\nstate\n" + std::string(kResign);
  const Played run = PlayCourse(script + "wait gameover 5000\nstate\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;

  std::size_t at = 0;
  for (int level = 0; level < 8; ++level) {
    const Level& l = levels[level];
    const std::string game = "dialog CBlindDojoDlg\ncontrol 1061 " + U(l.own) + "\ncontrol 1062 " + U(l.other) +
                             "\ncontrol 1063 " + U(l.time) + "\n";
    at = run.out.find(game, at);
    ASSERT_NE(at, std::string::npos) << level << "\n" << run.out;
    const std::size_t state = run.out.find("mode ", at);
    ASSERT_NE(state, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(state, 15), std::string("mode ") + l.mode) << level;
    const std::size_t mask = run.out.find("blind ", state);
    EXPECT_EQ(run.out.substr(mask, 10), std::string("blind ") + l.mask) << level;
    at = run.out.find(U("gameover 2 winner gote\n投了です。コンピュータの勝ちです。"_sj), mask);
    ASSERT_NE(at, std::string::npos) << level << "\n" << run.out;
  }
  // The last result offered the dojo again, cancelled: viewing, no mask.
  EXPECT_TRUE(run.Has("dialog CBlindDojoDlg\nmode 0x00000000 ")) << run.out;
  EXPECT_TRUE(run.Has("blind 0x00\n")) << run.out;
  EXPECT_EQ(Stored("BlindLevel"), "8:7");
  EXPECT_TRUE(EarnedCertificates().empty());
}

// A win at the highest level opened earns its certificate, shown at once;
// the list opens it again from its icon, and a grey icon opens nothing.
TEST_F(CourseRun, ACertificateWonOpensAgainFromTheList) {
  const Played run = PlayCourse(
      "answer CBlindDojoDlg 1066=0 result=1\n"
      "answer CCertificateDlg click=1095\n"
      "answer CBlindDojoDlg show=1066 result=2\n"
      "answer CCertificateListDlg click=1049 show=1094 click=1048 result=1\n"
      "answer CCertificateDlg click=1095\n"
      "start\nmenu 32829\n" +
      std::string(kComputerResignsNext) + "move 7g7f\nwait gameover 20000\nmenu 32845\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has(U("gameover 2 winner sente\n投了です。あなたの勝ちです。"_sj))) << run.out;
  EXPECT_TRUE(run.Has(U("dialog CCertificateDlg\ndialog CBlindDojoDlg\ncontrol 1066 1 レベル２（初段）\n"_sj)))
      << run.out;
  EXPECT_TRUE(run.Has(U("dialog CCertificateListDlg\ncontrol 1094 \ndialog CCertificateDlg\n"_sj))) << run.out;
  EXPECT_EQ(EarnedCertificates(), std::vector<int>{21});
  EXPECT_EQ(Stored("BlindLevel"), "2:1");
}

// The first visit of 甘口道場: the rank applied for, the challenge dialog's
// four texts and its score list, then games under the rank's conditions
// (二枚落ち, the computer giving it moves first): three wins promote, three
// losses demote, each told in a message.
TEST_F(CourseRun, GradedDojoFirstVisitPromotesAndDemotes) {
  StoreSlowMachine();
  std::string script =
      "answer CRankChoiceDlg show=1089 show=1090 1090=0 result=1\n"
      "answer CAkgDojoDlg show=1044 show=1088 show=1058 show=1046 press=6 result=1\n"
      "answer CScoreTableDlg result=2\n";
  for (int game = 1; game < 6; ++game) script += "answer CAkgDojoDlg show=1044 show=1088 show=1058 result=1\n";
  script += "answer CAkgDojoDlg show=1044 show=1088 result=2\n";
  for (int game = 1; game < 6; ++game) script += kDoNotSave;
  script += "start\nmenu 32798\n";
  for (int win = 0; win < 3; ++win) {
    script += "wait turn 20000\n" + std::string(kComputerResignsNext) + "move 7g7f\nwait gameover 20000\n";
  }
  for (int loss = 0; loss < 3; ++loss) script += "wait turn 20000\n" + std::string(kResign) + "wait gameover 20000\n";
  const Played run = PlayCourse(script + "quit\n");
  ASSERT_EQ(run.status, 0) << run.out;

  EXPECT_TRUE(run.Has(U("dialog CRankChoiceDlg\ncontrol 1089 甘口道場\ncontrol 1090 4 初段\n"_sj))) << run.out;
  EXPECT_TRUE(
      run.Has(U("dialog CAkgDojoDlg\ncontrol 1044 現在の棋力：４級\ncontrol 1088 \ncontrol 1058 \n"_sj
                "control 1046 手合割：二枚落ち、あなたが下手\n"_sj
                "あなた：持時間25分30秒、秒読み30秒、考慮時間3回\n相手：持時間5分、秒読み10秒\n"_sj
                "dialog CScoreTableDlg\nmove 1 gote computer "_sj)))
      << run.out;
  EXPECT_TRUE(
      run.Has(U("control 1044 現在の棋力：４級\ncontrol 1088 ○○\n"_sj
                "control 1058 昇級のかかった対局です。がんばれ！\n"_sj)))
      << run.out;
  EXPECT_TRUE(
      run.Has(U("message 翠嶺将棋４ピコ② | ３級に昇級しました！\n"_sj
                "dialog CAkgDojoDlg\ncontrol 1044 現在の棋力：３級\ncontrol 1088 \n"_sj)))
      << run.out;
  EXPECT_TRUE(run.Has(U("control 1088 ●●\ncontrol 1058 降級のかかった対局です。リラックス！\n"_sj))) << run.out;
  EXPECT_TRUE(
      run.Has(U("message 翠嶺将棋４ピコ② | ４級に降級しました。\n"_sj
                "dialog CAkgDojoDlg\ncontrol 1044 現在の棋力：４級\n"_sj)))
      << run.out;
  // Saved after every result: rank ４級 (3), six games, no recent results.
  EXPECT_EQ(Stored("data0"), "3:6:0");
}

// Two wins in a row at 初段 start the next game from a training position:
// its moves are replayed before play (the prelude), then the game goes on
// from its last position under 初段's conditions.
TEST_F(CourseRun, GradedDojoReplaysATrainingPositionBeforePlay) {
  StoreSlowMachine();
  Store("data0", "7:2:17");
  const Played run = PlayCourse(
      "answer CAkgDojoDlg show=1044 show=1088 show=1058 show=1046 result=1\n"
      "answer CAkgDojoDlg show=1088 result=2\n"
      "start\nmenu 32798\nstate\nwait turn 30000\nstate\n" +
      std::string(kResign) + "wait gameover 5000\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(
      run.Has(U("control 1044 現在の棋力：初段\ncontrol 1088 ○○\n"_sj
                "control 1058 昇段のかかった対局です。気合を入れましょう！\n"_sj
                "control 1046 手合割：平手\n"_sj
                "あなた：持時間19分30秒、秒読み30秒、考慮時間2回\n相手：持時間9分、秒読み10秒\n"_sj)))
      << run.out;
  // The prelude runs at the start of the loaded record.
  std::smatch prelude;
  ASSERT_TRUE(std::regex_search(run.out, prelude, std::regex("mode 0x18002036 ply 0/([0-9]+) "))) << run.out;
  const int plies = std::stoi(prelude[1]);
  EXPECT_GT(plies, 0);
  // Play begins after the last replayed move, the computer's moves first
  // when it is to move.
  EXPECT_TRUE(run.Has("move " + std::to_string(plies + 1) + " ")) << run.out;
  EXPECT_FALSE(run.Has("move " + std::to_string(plies) + " ")) << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("mode 0x18000036 ply [0-9]+/[0-9]+ "))) << run.out;
  EXPECT_TRUE(run.Has(U("投了です。コンピュータの勝ちです。\n"_sj))) << run.out;
  EXPECT_TRUE(run.Has(U("dialog CAkgDojoDlg\ncontrol 1088 ○○●\n"_sj))) << run.out;
  EXPECT_EQ(Stored("data0"), "7:3:274");  // 0x112
}

// The joseki dojo: 相居飛車 untimed, the panel board's lesson 9 (相掛かり・
// 基本形, 16 plies) for 先手 with its replay at the start, its comments on
// their pages until スキップ, then the summary page, then a game from the lesson's end; the
// win opens the panel.
TEST_F(CourseRun, JosekiLessonReplaysWithCommentsThenSummaryThenGame) {
  std::string script =
      "answer CSenkeiSelectDlg 1013=1 1017=1 result=1\n"
      "answer CJosekiDojoDlg 1067=1 1100=1 1036=0 show=1008 click=1010:40,225\n";
  // スキップ on the second comment leaves out the rest of the comments.
  script +=
      "answer CJosekiSummaryDlg show=1097 result=1\nanswer CJosekiSummaryDlg show=1097 result=1114\n"
      "answer CJosekiSummaryDlg show=1097 result=1\n";
  script += "answer CJosekiDojoDlg show=1008 result=2\nanswer CSenkeiSelectDlg result=2\n";
  const Played run =
      PlayCourse(script + "start\nmenu 32797\nstate\nwait turn 30000\nstate\n" + "move 9g9f\nwait move 20000\n" +
                 kComputerResignsNext + "move 1g1f\nwait gameover 20000\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("dialog CJosekiDojoDlg\ncontrol 1008   0 %\nmode 0x18001066 ply 0/16 ")) << run.out;
  EXPECT_TRUE(
      run.Has(U("dialog CJosekiSummaryDlg\ncontrol 1097 ２六歩。飛車先を伸ばします。\n"_sj
                "dialog CJosekiSummaryDlg\ncontrol 1097 ２四歩。歩交換を挑みます。\n"_sj
                "dialog CJosekiSummaryDlg\ncontrol 1097 互いに飛車先の歩を伸ばし合う相掛かりです。\n"_sj)))
      << run.out;
  EXPECT_TRUE(run.Has("mode 0x18000066 ply 16/16 ")) << run.out;
  EXPECT_TRUE(run.Has("move 17 sente human 9g9f 0\nmove 18 gote computer ")) << run.out;
  EXPECT_TRUE(run.Has(U("gameover 2 winner sente\n投了です。あなたの勝ちです。"_sj))) << run.out;
  EXPECT_TRUE(run.Has("dialog CJosekiDojoDlg\ncontrol 1008   2 %\ndialog CSenkeiSelectDlg\n")) << run.out;
}

// The timed 振飛車 course for 後手 with the level choice on and the replay
// off: the level dialog over the panel board, the summary page at once, and
// the computer moving first from the lesson's end.
TEST_F(CourseRun, JosekiTimedCourseAsksTheLevelAndGoesStraightToTheSummary) {
  const Played run = PlayCourse(
      "answer CSenkeiSelectDlg 1014=1 1018=1 result=1\n"
      "answer CJosekiDojoDlg 1068=1 1100=0 1036=1 click=1010:40,45\n"
      "answer CLevelSelectDlg 1040=1 result=1\n"
      "answer CJosekiSummaryDlg show=1097 result=1\n"
      "answer CJosekiDojoDlg result=2\nanswer CSenkeiSelectDlg result=2\n"
      "start\nmenu 32797\nwait turn 30000\nstate\n" +
      std::string(kResign) + "wait gameover 5000\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(
      run.Has(U("dialog CJosekiDojoDlg\ndialog CLevelSelectDlg\ndialog CJosekiSummaryDlg\n"
                "control 1097 後手が四間飛車、先手が舟囲いから急戦を仕掛ける形です。\n"_sj)))
      << run.out;
  EXPECT_TRUE(run.Has("move 21 sente computer ")) << run.out;
  EXPECT_TRUE(run.Has(U("mode 0x18000066 ply 21/21 modified 1 title 無題 - 翠嶺将棋４ピコ②\nstatus 対局 | 後手番 "_sj)))
      << run.out;
  EXPECT_TRUE(run.Has(U("gameover 2 winner sente\n投了です。コンピュータの勝ちです。"_sj))) << run.out;
  EXPECT_TRUE(run.Has("dialog CJosekiDojoDlg\ndialog CSenkeiSelectDlg\n")) << run.out;
}

}  // namespace
