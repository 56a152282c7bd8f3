// The shipped content through the program's menu with the real dialogs and
// the engine, from the built install tree alone: 名作詰将棋's problems solved
// by the mate query, 棋譜鑑賞's commented replay of the shipped records, and
// a graded-dojo game at its lowest rank.
#include "tests/view/windows/course_run_fixture.h"

namespace {

using namespace ui_script_run;

class ShippedDataRun : public CourseRun {};

// The first problem of each node of kifu\edotsume.dir ("N手詰"), opened with
// the erase box: the query on the defender's king tells the node's length,
// and Yes grafts a line of that many moves in record editing.
TEST_F(ShippedDataRun, EachShippedMateProblemLengthIsFoundByTheMateQuery) {
  struct Problem {
    const char* tree;
    int plies;
    const char* query;  // 後手玉 (32824) or 受け方玉 (32864) of the problem's attacker 先手
  };
  const Problem problems[] = {{"0/0", 1, "32824"}, {"1/0", 3, "32864"},  {"2/0", 5, "32824"},  {"3/0", 7, "32864"},
                              {"4/0", 9, "32824"}, {"5/0", 11, "32864"}, {"6/0", 13, "32824"}, {"7/0", 15, "32864"}};
  for (const Problem& problem : problems) {
    SCOPED_TRACE(problem.tree);
    const std::string length = std::to_string(problem.plies);
    const Played run = PlayCourse(std::string("start\nanswer CKifuSelectDlg 1145=") + problem.tree +
                                  " 1155=1\nmenu 32849\nstate\nmenu 32772\n"
                                  "answer CMessageDlg result=none\nanswer question yes\nmenu " +
                                  problem.query + "\nstate\nquit\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Has("mode 0x00000000 ply 0/0 modified 0 ")) << run.out;
    EXPECT_TRUE(run.Has("movelist 1 selected 0\ncomment " + length + U("手詰\n"_sj))) << run.out;
    EXPECT_TRUE(run.Has(" | " + length + U("手詰めです。詰め手順は、 ▲"_sj))) << run.out;
    EXPECT_TRUE(run.Has(U("上記手順を棋譜に取り込みますか\n"_sj))) << run.out;
    EXPECT_TRUE(run.Has("mode 0x18000002 ply 0/" + length + " modified 1 ")) << run.out;
  }
}

// 棋譜鑑賞 with the autoplay box over kifu\kansho.dir: a lesson of the
// 相居飛車 course and a game of 自己対局（最強）, each replayed from its start
// with its first comment shown on its page as the replay reaches it.
TEST_F(ShippedDataRun, ShippedRecordsReplayWithTheirComments) {
  struct Record {
    const char* tree;
    int plies;
    const char* firstComment;
    const char* startComment;  // in the comment window before the replay
  };
  const Record records[] = {
      {"0/8", 16, "２六歩。飛車先を伸ばします。"_sj, "-"},
      {"2/0", 128, "感想のレベル：マスター"_sj, "感想のレベル：マスター"_sj},
  };
  for (const Record& record : records) {
    SCOPED_TRACE(record.tree);
    const std::string plies = std::to_string(record.plies);
    const Played run = PlayCourse(std::string("start\nanswer CKifuSelectDlg 1145=") + record.tree +
                                  " 1155=1\nanswer CJosekiSummaryDlg show=1097 result=1\n"
                                  "menu 32832\nstate\nwait idle 3000\nstate\nquit\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string loaded = "dialog CKifuSelectDlg\nmode 0x00001000 ply 0/" + plies + " modified 0 ";
    ASSERT_TRUE(run.Has(loaded)) << run.out;
    EXPECT_TRUE(run.Has("comment " + U(record.startComment) + "\n")) << run.out;
    EXPECT_TRUE(run.Has("dialog CJosekiSummaryDlg\ncontrol 1097 " + U(record.firstComment) + "\n")) << run.out;
    std::smatch later;
    ASSERT_TRUE(std::regex_search(run.out, later, std::regex("mode 0x00001000 ply ([0-9]+)/" + plies + " ")))
        << run.out;
    const std::string rest = later.suffix();
    ASSERT_TRUE(std::regex_search(rest, later, std::regex("mode 0x00001000 ply ([0-9]+)/" + plies + " "))) << run.out;
    EXPECT_GT(std::stoi(later[1]), 1) << run.out;
  }
}

// A fresh profile's first visit of 甘口道場 can ask for ４級 at the lowest;
// nine losses demote it step by step to ７級, whose game (the handicap the
// computer gives, it moving first) is won and counted at ７級.
TEST_F(ShippedDataRun, GradedDojoGameAtTheLowestRankReachedByDemotion) {
  StoreSlowMachine();
  std::string script =
      "answer CRankChoiceDlg show=1090 1090=0 result=1\n"
      "answer CAkgDojoDlg show=1044 result=1\n";
  for (int game = 1; game < 9; ++game) script += "answer CAkgDojoDlg show=1044 show=1088 result=1\n";
  script +=
      "answer CAkgDojoDlg show=1044 show=1088 show=1058 show=1046 result=1\n"
      "answer CAkgDojoDlg show=1044 show=1088 show=1058 result=2\n";
  for (int game = 1; game < 10; ++game) script += kDoNotSave;
  script += "start\nmenu 32798\n";
  for (int loss = 0; loss < 9; ++loss) script += "wait turn 20000\n" + std::string(kResign) + "wait gameover 20000\n";
  script += "wait turn 20000\nstate\n" + std::string(kComputerResignsNext) + "move 7g7f\nwait gameover 20000\nquit\n";
  const Played run = PlayCourse(script);
  ASSERT_EQ(run.status, 0) << run.out;

  EXPECT_TRUE(
      run.Has(U("dialog CRankChoiceDlg\ncontrol 1090 4 初段\ndialog CAkgDojoDlg\n"_sj
                "control 1044 現在の棋力：４級\n"_sj)))
      << run.out;
  std::size_t at = 0;
  for (const char* demoted : {"５級"_sj, "６級"_sj, "７級"_sj}) {
    at = run.out.find("message " + U("翠嶺将棋４ピコ② | "_sj) + U(demoted) + U("に降級しました。\n"_sj), at);
    ASSERT_NE(at, std::string::npos) << demoted << "\n" << run.out;
  }
  at = run.out.find(U("control 1044 現在の棋力：７級\ncontrol 1088 \ncontrol 1058 \n"_sj
                      "control 1046 手合割：六枚落ち、あなたが下手\n"_sj
                      "あなた：持時間30分、秒読み30秒、考慮時間3回\n相手：持時間2分、秒読み10秒\n"_sj),
                    at);
  ASSERT_NE(at, std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(run.out.find("\nmove ", at), 21), "\nmove 1 gote computer") << run.out;
  EXPECT_TRUE(run.Has(U("status 対局 | 下手番 "_sj))) << run.out;
  EXPECT_TRUE(run.Has(U("gameover 2 winner sente\n投了です。あなたの勝ちです。"_sj))) << run.out;
  EXPECT_TRUE(run.Has(U("control 1044 現在の棋力：７級\ncontrol 1088 ○\ncontrol 1058 \n"_sj))) << run.out;
  // ７級 (0), ten games, the last a win; at ７級 one win in two moves.
  EXPECT_EQ(Stored("data0"), "0:10:1");
  EXPECT_EQ(Stored("data0r0"), "1:0:0:2:0");
}

}  // namespace
