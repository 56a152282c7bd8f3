/*
 * Tests the windows beside the board as real Qt widgets: the move list, which KifuListObserver
 * fills once it is attached to a CKifuDlg, and the comment windows, which follow the main window
 * and wrap their text. Tests that read a layout let Qt handle its events before they measure.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <string>

#include "platform/sj_literal.h"
#include "view/comment_dlg.h"
#include "view/kifu_dlg.h"

namespace {

class MoveList : public testing::Test {
 protected:
  void SetUp() override {
    // The observer is attached first, because without a window Add does nothing. A negative last
    // argument means that the row has no time.
    observer.Attach(&window);
    observer.Add("start", 0, -1);
    observer.Add("P-7f", 1, 5);
    observer.Add("P-3d", 6, -5);
  }
  CKifuDlg window{nullptr};
  KifuListObserver observer;
};

TEST_F(MoveList, ItemDataHoldsSecondsPlusOneAndMarks) {
  EXPECT_EQ(observer.ItemData(0), 0);
  // The value is (seconds + 1) * 8 plus the marks in the low three bits: 5 seconds with mark 1
  // give 49. The added one tells 0 seconds from no time.
  EXPECT_EQ(observer.ItemData(1), 6 * 8 | 1);
  EXPECT_EQ(observer.ItemData(2), 0 | 6);  // negative seconds: none
  observer.SetMarks(1, 4);
  // New marks replace the old ones and leave the seconds alone; SetSeconds does the reverse.
  EXPECT_EQ(observer.ItemData(1), 6 * 8 | 4);
  observer.SetSeconds(1, 9);
  EXPECT_EQ(observer.ItemData(1), 10 * 8 | 4);
  observer.SetMarks(3, 1);  // out of range: nothing
  EXPECT_EQ(window.List()->count(), 3);
}

TEST_F(MoveList, RemovingAndSelectingStayInRange) {
  observer.Select(3);
  // Rows run from 0 to 2, so 3 selects nothing.
  EXPECT_EQ(observer.GetSelection(), -1);
  observer.Select(2);
  EXPECT_EQ(observer.GetSelection(), 2);
  // Removes the given row and those after it; starting at the count removes none.
  observer.RemoveFrom(3);
  EXPECT_EQ(window.List()->count(), 3);
  observer.RemoveFrom(1);
  EXPECT_EQ(window.List()->count(), 1);
  observer.RemoveFrom(0);
  EXPECT_EQ(window.List()->count(), 0);
}

// A shown list of the layout's size, a game's moves added and each selected
// as it comes: the selected row is always whole inside the list, and the
// scroll bar shows only once the rows overflow.
TEST(ShownMoveList, TheSelectedRowStaysWholeInsideAndTheScrollBarComesWhenNeeded) {
  CKifuDlg window(nullptr);
  window.SetListFont(12);
  window.resize(128, 120);
  window.show();
  KifuListObserver observer;
  observer.Attach(&window);
  QListWidget& list = *window.List();
  observer.Add("== start ==", 0, -1);
  observer.Select(0);
  QApplication::processEvents();
  EXPECT_FALSE(list.verticalScrollBar()->isVisible());
  for (int ply = 1; ply <= 12; ++ply) {
    observer.Add(("move " + std::to_string(ply)).c_str(), 0, ply);
    observer.Select(ply);
    // Qt scrolls and lays out while it handles events, so the rectangle is read after them.
    QApplication::processEvents();
    const QRect row = list.visualItemRect(list.item(ply));
    EXPECT_TRUE(list.viewport()->rect().contains(row)) << ply;
  }
  EXPECT_TRUE(list.verticalScrollBar()->isVisible());
}

TEST(MoveListObserver, WithoutAWindowDoesNothing) {
  KifuListObserver observer;
  observer.Add("x", 0, 0);
  observer.Attach(nullptr);
  EXPECT_EQ(observer.GetSelection(), -1);
  // -1 differs from 0, which a row without time and marks has.
  EXPECT_EQ(observer.ItemData(0), -1);
}

TEST(MoveListRow, SecondsOnlyWhenTheirStartIsInsideTheRow) {
  // 138 is inside a row of 200 but not inside one of 128, which gives -1.
  EXPECT_EQ(CKifuDlg::SecondsX(10, 200, 16), 138);
  EXPECT_EQ(CKifuDlg::SecondsX(10, 128, 16), -1);
}

TEST(SideWindow, FollowsEachNewMainWindowPositionOnce) {
  CCommentDlg window(nullptr);
  window.move(100, 100);
  window.SetReference(QPoint(10, 10));
  window.FollowMainWindow(QPoint(30, 50));
  window.FollowMainWindow(QPoint(30, 50));
  // The window moves by the change of reference, (20, 40). The second call finds the reference
  // already at (30, 50) and adds nothing.
  EXPECT_EQ(window.pos(), QPoint(120, 140));
  EXPECT_EQ(window.Reference(), QPoint(30, 50));
}

TEST(KansouWindow, RewrapsTheTextWhenResized) {
  CKansouDlg window(nullptr);
  window.show();
  window.resize(400, 200);
  window.SetKansouText("あいうえおかきくけこさしすせそたちつてとなにぬねの"_sj);
  const std::string wide = window.WrappedText();
  window.resize(120, 200);
  const std::string narrow = window.WrappedText();
  // A narrower window needs more line breaks for the same text.
  EXPECT_LT(std::count(wide.begin(), wide.end(), '\n'), std::count(narrow.begin(), narrow.end(), '\n'));
}

// The commentary opened as a 100 x 30 pixel window showing half a line, and
// its text, set before the window was first shown, kept a wrap that narrow.
TEST(KansouWindow, OpensLargeEnoughForLinesOfCommentary) {
  CKansouDlg window(nullptr);
  window.SetTextFont(9);
  window.SetKansouText("あいうえおかきくけこさしすせそたちつてとなにぬねの"_sj);
  window.show();
  QApplication::processEvents();
  // The edit control is found by its object name.
  const auto* edit = window.findChild<QPlainTextEdit*>("1075");
  const QString shown = edit->toPlainText();
  // Two breaks at most mean three lines, so the wrap made before showing was not kept.
  EXPECT_LE(shown.count('\n'), 2) << shown.toStdString();
  EXPECT_GE(window.height(), 5 * QFontMetrics(edit->font()).height());
}

}  // namespace
