// The start menu as the program opens it at start-up, played through
// ui_script.
#include "tests/view/windows/ui_script_fixture.h"

namespace {

using namespace ui_script_run;

// It opens over the drawn board; item 9 closes the program.
TEST_F(UiScript, StartMenuOpensOverTheDrawnBoardAndItemNineCloses) {
  Settle();
  const std::string shot = (home / "under_menu.png").string();
  const Played run = Play("answer CStartMenuDlg shot=" + shot + " item=9\nstart " + record + "\nwait idle 300\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.Has("start -> 1\ndialog CStartMenuDlg\n")) << run.out;
  EXPECT_TRUE(run.Has("closed\n")) << run.out;
  const QImage board = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(board.isNull());
  EXPECT_EQ(board, Rendered(board, 0));
}

// The toggle is kept whatever ends the menu: cleared and Esc, it opens no
// more.
TEST_F(UiScript, StartMenuToggleKeptOnEscape) {
  Settle();
  EXPECT_TRUE(Play("answer CStartMenuDlg toggles=1\nstart\nquit\n").Has("dialog CStartMenuDlg\n"));
  const Played next = Play("start\nquit\n");
  EXPECT_FALSE(next.Has("CStartMenuDlg")) << next.out;
}

// Item 7 gives the mate-problem advice before board editing until its box
// is cleared.
TEST_F(UiScript, BoardEditFromTheStartMenuAdvisesOnceCleared) {
  Settle();
  const Played first = Play(
      "answer CStartMenuDlg item=7\nanswer COnePointDlg show=1111 show=1112 1111=0 result=1\nstart\nstate\nquit\n");
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_TRUE(first.Has("dialog COnePointDlg\ncontrol 1111 1\n" +
                        U("control 1112 「ファイル」メニューから「名作詰将棋を開く」を選択すると"_sj)))
      << first.out;
  EXPECT_TRUE(first.Has("mode 0x08000001 ")) << first.out;
  const Played second = Play("answer CStartMenuDlg item=7\nstart\nstate\nquit\n");
  EXPECT_FALSE(second.Has("COnePointDlg")) << second.out;
  EXPECT_TRUE(second.Has("mode 0x08000001 ")) << second.out;
}

}  // namespace
