/*
 * Checks what the board view repaints and which pane texts it sets when OnUpdate is given
 * different hint bits, against the board shown by the fixture.
 */
#include "view/vls_view.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "tests/view/counting_dialogs.h"
#include "tests/view/shown_board_test.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_test_support.h"

namespace {

class BoardView : public ShownBoardTest {
 protected:
  // QImage gives altered contents a new cacheKey, so equal keys mean the picture was not redrawn,
  // even where a redraw would give the same pixels.
  qint64 ShownPicture() const { return view->ScreenImage().cacheKey(); }
};

TEST_F(BoardView, CommentHintLeavesTheBoardAndDesignHintRedrawsIt) {
  const qint64 before = ShownPicture();
  view->OnUpdate(0x08);
  EXPECT_EQ(ShownPicture(), before);
  view->OnUpdate(0x20);
  EXPECT_NE(ShownPicture(), before);
}

TEST_F(BoardView, ModeNameAndSideToMoveGoToTheirPanes) {
  EXPECT_EQ(host.panes[1], "先手番"_sj);
  EXPECT_EQ(host.panes[0], "棋譜鑑賞"_sj);
  settings.modeWord = 1;
  view->OnUpdate(0x10);
  EXPECT_EQ(host.panes[0], "盤面編集"_sj);
  settings.modeWord = 5;
  view->OnUpdate(0x10);
  EXPECT_EQ(host.panes[0], "");
}

}  // namespace
