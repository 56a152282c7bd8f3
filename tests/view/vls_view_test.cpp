#include "view/vls_view.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "tests/view/counting_dialogs.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_test_support.h"

namespace {

class BoardView : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(design.Load(ArtworkFolder() + "data\\configP2.dat"));
    settings.fontPoint = 9;
    view = std::make_unique<CVLSView>(design, ArtworkFolder(), settings, host, &host.window);
    document = std::make_unique<CVLSDoc>(settings, *view, dialogs, format);
    view->SetDocument(document.get());
    view->resize(800, 600);
    QApplication::processEvents();
    ASSERT_TRUE(view->Ready());
  }
  void TearDown() override {
    view.reset();
    document.reset();
  }
  qint64 ShownPicture() const { return view->ScreenImage().cacheKey(); }

  BoardDesign design;
  AppSettings settings;
  TestViewHost host;
  CountingDialogs dialogs;
  int format = 1;
  std::unique_ptr<CVLSView> view;
  std::unique_ptr<CVLSDoc> document;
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
