// ui_script's answers for the program's real file dialogs and message boxes.
#include "tests/view/windows/ui_script_fixture.h"

namespace {

using namespace ui_script_run;

TEST_F(UiScript, RealFileDialogTakesThePathOrIsCancelled) {
  Settle();
  const std::string game = std::string(RECORD_FIXTURES) + "/game.kif";
  const Played run = Play("start\nanswer file " + game + "\nmenu 57601\nstate\nanswer file cancel\nmenu 57601\nquit\n",
                          "--real-dialogs");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(
      run.Has(U("dialog QFileDialog\nmode 0x00000000 ply 0/39 modified 0 title game.kif - 翠嶺将棋４ピコ②\n"_sj)))
      << run.out;
}

// A button the box does not have is a fault of the script; the default
// button ends the box.
TEST_F(UiScript, MessageBoxAnswerNamingNoButtonEndsWithStatusTwo) {
  Settle();
  const Played run = Play("start\nmode 6\nanswer question Nein\nquit\nmode 0\nquit\n", "--real-dialogs");
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_TRUE(run.Has("ui_script: message box has no button Nein")) << run.out;
}

}  // namespace
