// The record dialogs through the menu with ui_script's real dialogs,
// answered by control id, each changing the record as its state or saved
// file shows.
#include "tests/view/windows/ui_script_records_fixture.h"

namespace {

using namespace ui_script_records;

// 棋譜鑑賞 with its autoplay box loads the record chosen in the tree and
// replays it with its comments.
TEST_F(UiScriptRecords, RecordViewingLoadsTheChosenRecordAndRunsItsCommentedReplay) {
  const ScriptRun run =
      Play("start\nanswer CKifuSelectDlg 1145=0/1 1155=1\nmenu 32832\nstate\nwait idle 4000\nstate\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string loaded = "mode 0x00001000 ply 0/7 modified 0 title " + U("無題"_sj);
  EXPECT_TRUE(run.Has("dialog CKifuSelectDlg\n" + loaded)) << run.out;
  EXPECT_TRUE(run.Has(U("comment 対局前のコメント\\n開始局面の二行目\n"_sj))) << run.out;
  const std::size_t later = run.out.find("mode 0x00001000 ply ", run.out.find(loaded) + 1);
  ASSERT_NE(later, std::string::npos) << run.out;
  EXPECT_NE(run.out.substr(later, 24), "mode 0x00001000 ply 0/7 ") << run.out;

  // The next time the record chosen last is selected (the second row of its
  // folder); cancelled, the dialog changes nothing.
  const ScriptRun again = Play("start\nanswer CKifuSelectDlg show=1145 show=1155 result=2\nmenu 32832\nstate\nquit\n");
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_TRUE(again.Has("dialog CKifuSelectDlg\ncontrol 1145 1\ncontrol 1155 1\nmode 0x00000000 ply 0/0 "))
      << again.out;
}

// 名作詰将棋を開く with the erase box keeps the problem and its text only.
TEST_F(UiScriptRecords, AMateProblemOpenedWithTheEraseBoxKeepsOnlyTheProblemText) {
  const ScriptRun run = Play("start\nanswer CKifuSelectDlg 1145=1/0 1155=1\nmenu 32849\nstate\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("mode 0x00000000 ply 0/0 modified 0 ")) << run.out;
  EXPECT_TRUE(run.Has(U("movelist 1 selected 0\ncomment 3手詰\n"_sj))) << run.out;
}

// 分岐先変更 at the third move chooses the second of its two moves: the line
// of 6g6f, seven moves and 投了.
TEST_F(UiScriptRecords, TheBranchChoiceSwitchesTheLineThroughItsList) {
  const ScriptRun run = Play(
      "start\nanswer CKifuSelectDlg 1145=0/0 1155=0\nmenu 32832\nmenu 32809\nmenu 32809\nmenu 32809\nstate\n"
      "answer CBranchSelectDlg 1023=1\nmenu 32834\nstate\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has(" ply 3/11 ")) << run.out;
  EXPECT_TRUE(
      run.Has(U("dialog CBranchSelectDlg\nmode 0x00000000 ply 3/8 modified 1 title 無題 - 翠嶺将棋４ピコ②\n"_sj
                "status 棋譜鑑賞 | 後手番 |  | \nmovelist 9 selected 3\n"_sj)))
      << run.out;
}

// In record editing at the second move: its used time, the title and
// sente's name (gote's total time counts the 17 seconds), and a 持将棋 entry after it, which starts a line of its own
// beside the record's third move.
TEST_F(UiScriptRecords, RecordEditingSetsTheUsedTimeTheInformationAndASpecialEntry) {
  const ScriptRun run = Play(
      "start\nanswer CKifuSelectDlg 1145=0/1 1155=0\nmenu 32832\nmenu 32772\nmenu 32809\nmenu 32809\n"
      "answer CUsedTimeDlg 1105=0 1086=17\nmenu 32825\n"
      "answer CKifuInfoDlg 1092=" +
      U("研究"_sj) + " 1093=" + U("先手さん"_sj) +
      "\nmenu 32789\n"
      "answer CSpecialSashiteDlg show=1106 1106=11\nmenu 32814\nstate\n" +
      SaveAs(saved) + "quit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has(U("dialog CSpecialSashiteDlg\ncontrol 1106 1 投了\n"_sj))) << run.out;
  EXPECT_TRUE(run.Has("mode 0x18000002 ply 2/3 modified 1 ")) << run.out;
  const std::string text = ReadFile(saved);
  EXPECT_NE(text.find("\r\n表題：研究\r\n"_sj), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find("\r\n先手：先手さん\r\n"_sj), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find("   2 ３四歩(33)   ( 0:17/00:00:17)"_sj), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find("   4 ４四歩(43)   ( 0:00/00:00:17)"_sj), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find("#--separator--\r\n   3 持将棋 "_sj), std::string::npos) << Cp932ToUtf8(text);
}

}  // namespace
