// Games played through ui_script with the real engine: the human's moves
// against the computer, and a blindfold dojo game ending in its result.
#include <gtest/gtest.h>

#include "platform/native_path.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/view/windows/ui_script_run.h"

namespace {

namespace fs = std::filesystem;

// Literals marked _sj hold CP932 bytes while ui_script prints UTF-8, so expected Japanese text is
// converted here before it is searched for.
std::string U(const char* cp932) { return Cp932ToUtf8(cp932); }

class UiScriptGame : public testing::Test {
 protected:
  void SetUp() override {
    home = FreshHome("ui_game_" + TestName());
    // Runs the first start now, since the tests' scripts hold no answers for the COnePointDlg
    // boxes it can raise.
    SettleProfile(home);
  }
  void TearDown() override { fs::remove_all(home); }
  fs::path home;
};

TEST_F(UiScriptGame, TheHumansMovesMeetTheEngineAndTheSavedRecordReadsBack) {
  const fs::path record = home / "game.kif";
  const std::string system = SystemPath(record.string()).value();
  // Answers stand before the menu command that opens their dialog. Each "wait move" lets the
  // computer reply before the next human move, so plies 1 and 3 are the human's, 2 and 4 the
  // computer's, and menu 32820 then resigns.
  const ScriptRun run = RunUiScript(home,
                                    "start\n"
                                    "answer CNormalGameDlg 1001=0 1002=1 1003=1 1071=1 result=1\n"
                                    "menu 32794\n"
                                    "move 7g7f\nwait move 20000\n"
                                    "move 2g2f\nwait move 20000\n"
                                    "menu 32820\nwait gameover 5000\n"
                                    "answer file " +
                                        system + "\nmenu 57604\nstate\nquit\n",
                                    "--fast-engine");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("move 1 sente human 7g7f 0\n")) << run.out;
  // The text stops after "computer " because the engine's choice of move is not fixed.
  EXPECT_TRUE(run.Has(U("eval 互角\nmove 2 gote computer "_sj))) << run.out;
  EXPECT_TRUE(run.Has("move 3 sente human 2g2f 0\n")) << run.out;
  // The resignation is logged as entry 5, with the 2 that gameover reports in place of a move.
  EXPECT_TRUE(run.Has("move 5 sente human 2 ")) << run.out;
  EXPECT_TRUE(run.Has(U("gameover 2 winner gote\n投了です。コンピュータの勝ちです。"_sj))) << run.out;
  // Four moves plus the resignation make 5 entries, while the board stays at ply 4; saving clears
  // the modified flag and puts the file name in the title.
  EXPECT_TRUE(run.Has(U("mode 0x00000000 ply 4/5 modified 0 title game.kif - 翠嶺将棋４ピコ②"_sj))) << run.out;
  const std::string moves = RecordMoves(record);
  // The newline before 7g7f pins it as the first move, right after the start position's line.
  EXPECT_NE(moves.find("\n7g7f "), std::string::npos) << moves;
  EXPECT_NE(moves.find(U("\n2 投了"_sj)), std::string::npos) << moves;
}

// A resignation in the blindfold dojo goes to its result handler, which
// saves and offers the dojo again.
TEST_F(UiScriptGame, ABlindfoldGameEndsInTheDojosResult) {
  const ScriptRun run = RunUiScript(home,
                                    "start\n"
                                    "answer CBlindDojoDlg level=0 result=1\n"
                                    "menu 32829\n"
                                    "move 7g7f\nwait move 20000\n"
                                    "menu 32820\nwait gameover 5000\nstate\nquit\n",
                                    "--fast-engine");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has(U("gameover 2 winner gote\n投了です。コンピュータの勝ちです。"_sj))) << run.out;
  // Opening the dojo from the menu prints this line once, so only a second occurrence shows that
  // it was offered again after the result.
  const std::size_t first = run.out.find("blind levels opened");
  ASSERT_NE(first, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("blind levels opened", first + 1), std::string::npos) << run.out;
}

}  // namespace
