// Mate queries, record analysis and hints through ui_script with the real
// dialogs and engine. The problems' lengths are the published ones, checked
// with engine-cli's mate solver.
#include "tests/view/windows/ui_script_records_fixture.h"

namespace {

using namespace ui_script_records;

struct Problem {
  const char* tree;  // its place in the 名作詰将棋 tree
  int plies;
  const char* solution;  // as kifu_tool prints it
};

// Opened without its solution, the problem is asked in record editing; Yes
// grafts the engine's line below the start position.
TEST_F(UiScriptRecords, MateQueriesOnProblemsTellTheirLengthAndGraftTheLine) {
  const Problem problems[] = {
      {"0/0", 5, "9/9/k8/9/1L7/3L5/9/9/9 b G2r2b3g4s4n2l18p 1\nG*8d 9c9b 8d8c 9b9a 8c8b\n-\n"},
      {"1/0", 3, "kl7/1p7/3R5/9/9/9/9/9/9 b GLr2b3g4s4n2l17p 1\nG*9b 9a9b L*9c\n-\n"},
  };
  for (const Problem& problem : problems) {
    SCOPED_TRACE(problem.tree);
    fs::remove(saved);
    const ScriptRun run = Play(std::string("start\nanswer CKifuSelectDlg 1145=") + problem.tree +
                               " 1155=1\nmenu 32849\nmenu 32772\n"
                               "answer CMessageDlg result=none\nanswer question yes\nmenu 32864\nstate\n" +
                               SaveAs(saved) + "quit\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Has(" | " + std::to_string(problem.plies) + U("手詰めです。詰め手順は、"_sj))) << run.out;
    EXPECT_TRUE(run.Has(U("上記手順を棋譜に取り込みますか"_sj))) << run.out;
    EXPECT_TRUE(run.Has(" ply 0/" + std::to_string(problem.plies) + " modified 1")) << run.out;
    EXPECT_EQ(RecordMoves(saved), problem.solution);
  }
}

// With the defender to move (turned in board editing) the line can only
// start a record of its own: Yes to the question clears the record and gives
// the attacker the move, No imports nothing.
TEST_F(UiScriptRecords, WithTheDefenderToMoveTheGraftAsksToClearTheRecord) {
  for (const std::string answer : {"yes", "no"}) {
    SCOPED_TRACE(answer);
    const ScriptRun run = Play(
        "start\nanswer CKifuSelectDlg 1145=1/0 1155=1\nmenu 32849\n"
        "menu 32771\nmenu 32773\nanswer CMessageDlg result=none\nanswer question yes\nanswer question " +
        answer + "\nmenu 32864\nstate\nquit\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Has(U(" | 3手詰めです。詰め手順は、"_sj))) << run.out;
    EXPECT_TRUE(run.Has(U(" | 手番が逆になるため、棋譜を全て消去します。よろしいですか\n"_sj))) << run.out;
    const std::string after = answer == "yes"
                                  ? "ply 0/3 modified 1 title 無題 - 翠嶺将棋４ピコ②\nstatus 盤面編集 | 先手番 "_sj
                                  : "ply 0/0 modified 1 title 無題 - 翠嶺将棋４ピコ②\nstatus 盤面編集 | 後手番 "_sj;
    EXPECT_TRUE(run.Has(U(after.c_str()))) << run.out;
  }
}

TEST_F(UiScriptRecords, AMateQueryOnAPositionWithoutMateSaysSo) {
  const ScriptRun run = Play("start\nmenu 32772\nanswer CMessageDlg result=none\nmenu 32824\nstate\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has(U(" | 詰みません\n"_sj))) << run.out;
  EXPECT_TRUE(run.Has(" ply 0/0 modified 0")) << run.out;
}

// Each ply of a record that stops two plies into a 5-ply mate is searched:
// the mates at plies 0 and 2 are counted, written as comments and grafted,
// which completes the line, and the analysis ends in viewing at its last
// ply with the move list and comment window there.
TEST_F(UiScriptRecords, AnAnalysisCountsCommentsAndGraftsTheMatesItFinds) {
  const ScriptRun run = Play(
      "start\nanswer CKifuSelectDlg 1145=0/1 1155=0\nmenu 32849\n"
      "answer CKifuAnalysisDlg 1012=1 1013=1 1011=3 1007=1\nmenu 32830\nwait dialog 30000\nstate\n" +
      SaveAs(saved) + "quit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(
      run.Has(U("dialog CKifuAnalysisDlg\nmessage 翠嶺将棋４ピコ② | 2 個所で詰みが発見されました\n"_sj
                "mode 0x00000000 ply 2/5 modified 1 title 無題 - 翠嶺将棋４ピコ②\nstatus 棋譜鑑賞 "_sj)))
      << run.out;
  EXPECT_TRUE(run.Has(U("movelist 6 selected 2\ncomment 3手詰があります\n"_sj))) << run.out;
  EXPECT_EQ(RecordMoves(saved), "9/9/k8/9/1L7/3L5/9/9/9 b G2r2b3g4s4n2l18p 1\nG*8d 9c9b 8d8c 9b9a 8c8b\n-\n");
  const std::string text = ReadFile(saved);
  const std::size_t atStart = text.find("*5手詰があります\r\n   1 ８四金打"_sj);
  EXPECT_NE(atStart, std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find("*3手詰があります\r\n   3 ８三金(84)"_sj, atStart), std::string::npos) << Cp932ToUtf8(text);
}

// A hint in a game: the answer of the dialog that waits for it is "%".
std::string HintGame(const std::string& answer) {
  std::string script =
      "start\nmenu 32794\nmove 7g7f\nwait move 20000\nwait idle 500\nanswer CMessageDlg result=%\nmenu 32822\n"
      "state\nmove 2g2f\nwait move 20000\nmenu 32820\nquit\n";
  return script.replace(script.find('%'), 1, answer);
}

// The hint is shown once the engine answers, and the game goes on.
TEST_F(UiScriptRecords, AHintIsShownWhenTheEngineAnswers) {
  const ScriptRun run = Play(HintGame("none"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has(U(" | コンピュータの推薦手：▲"_sj))) << run.out;
  EXPECT_TRUE(run.Has("mode 0x1aa00006 ply 2/2 ")) << run.out;
  EXPECT_TRUE(run.Has("move 4 gote computer ")) << run.out;
}

// 中断 throws the answer away and the game goes on with the human to move.
// The run keeps the engine's shortest answer time, so that the click comes
// first.
TEST_F(UiScriptRecords, AnInterruptedHintIsThrownAway) {
  const ScriptRun run = Play(HintGame("1"), "");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("dialog CMessageDlg\nmode 0x1aa00006 ply 2/2 ")) << run.out;
  EXPECT_FALSE(run.Has(U("推薦手"_sj))) << run.out;
  EXPECT_TRUE(run.Has("move 3 sente human 2g2f ")) << run.out;
  EXPECT_TRUE(run.Has("move 4 gote computer ")) << run.out;
}

}  // namespace
