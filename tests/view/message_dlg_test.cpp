/*
 * Tests the message dialog in two layers: the free functions that work out its layout, lines,
 * captions and position from plain values, and the dialog itself, run modally. RunWith() queues an
 * action, enters exec() and returns the result, so a test sees the same number as a caller would.
 * Button results count from 0 while the buttons' object names count from 1.
 */
#include "view/message_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/private_message.h"
#include "platform/sj_literal.h"
#include "view/modal_registry.h"
#include "view/private_event.h"

namespace {

TEST(MessageDlg, LayoutCentresTheButtonRowUnderTheText) {
  const MessageDlgLayout two = LayOutMessageDlg(QSize(300, 40), QSize(75, 23), 2);
  // The width is 300 plus 16 on both sides. The height is 8 + 40 + 8 + 23 + 8 = 87, which puts the
  // buttons at y = 56.
  EXPECT_EQ(two.client, QSize(332, 87));
  EXPECT_EQ(two.text, QRect(16, 8, 300, 40));
  ASSERT_EQ(two.buttons.size(), 2u);
  // The row is 2 x (75 + 16) + 16 = 198 wide: the first button at (332 - 182 + 16) / 2.
  EXPECT_EQ(two.buttons[0], QRect(83, 56, 75, 23));
  EXPECT_EQ(two.buttons[1], QRect(174, 56, 75, 23));
  // A narrow text gets the width of the button row.
  EXPECT_EQ(LayOutMessageDlg(QSize(10, 20), QSize(75, 23), 3).client.width(), 3 * 91 + 16);
}

TEST(MessageDlg, EveryLineIsMeasuredBlankOnesToo) {
  // The blank line inside the text keeps its place as an empty entry, but the breaks at the end
  // add none.
  EXPECT_EQ(MessageLines("one\r\n\r\nthree\r\n\r\n"), (std::vector<std::string>{"one", "", "three"}));
  EXPECT_EQ(MessageLines("a\nb"), (std::vector<std::string>{"a", "b"}));
}

TEST(MessageDlg, ButtonCaptionsSkipLeadingBreaks) {
  EXPECT_EQ(ButtonCaptions("\r\nYes\r\nNo"), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_TRUE(ButtonCaptions("").empty());
  // The fourth caption is dropped.
  EXPECT_EQ(ButtonCaptions("a\r\nb\r\nc\r\nd").size(), 3u);
}

TEST(MessageDlg, AnchorsPlaceAnEdgeOrTheCentre) {
  const QSize frame(200, 100);
  const QRect main(0, 0, 1000, 800);
  // 0x10000 centres the frame on the coordinate, 500 - 200 / 2 = 400, and 0x20000 ends it there,
  // 300 - 100 = 200.
  EXPECT_EQ(PlaceByAnchors(0x10000 | 500, 0x20000 | 300, frame, main), QPoint(400, 200));
  EXPECT_EQ(PlaceByAnchors(50, 60, frame, main), QPoint(50, 60));
  // An x of -1 centres on both axes, so the y anchor is ignored: (800 - 100) / 2 = 350, not 200.
  EXPECT_EQ(PlaceByAnchors(-1, 0x20000 | 300, frame, main), QPoint(400, 350));
}

int RunWith(const std::string& buttons, const std::function<void(CMessageDlg&)>& act) {
  CMessageDlg dialog(nullptr, "caption", "text", buttons, -1, -1);
  // The timer fires only once exec() runs its event loop, so the action meets a dialog that is
  // already modal.
  QTimer::singleShot(0, &dialog, [&] { act(dialog); });
  // Has to live across exec(), since CancelModal() takes no dialog and finds the running one
  // through the registration.
  ModalRegistration registration(&dialog);
  return dialog.exec();
}

TEST(MessageDlg, ResultsOfButtonsEscAndOutsideCancel) {
  EXPECT_EQ(RunWith("A\r\nB\r\nC", [](CMessageDlg& d) { d.findChild<QPushButton*>("3")->click(); }), 2);
  EXPECT_EQ(RunWith("A\r\nB", [](CMessageDlg& d) { d.findChild<QPushButton*>("1")->click(); }), 0);
  EXPECT_EQ(RunWith("", [](CMessageDlg& d) { d.reject(); }), 1);
  // -1 lies outside the button numbers, so a cancel from outside can be told from a button's
  // answer.
  EXPECT_EQ(RunWith("", [](CMessageDlg&) { ModalRegistration::CancelModal(); }), -1);
}

TEST(MessageDlg, ButtonsWithoutCaptionsAreHidden) {
  CMessageDlg dialog(nullptr, "caption", "line\r\n\r\nlast line", "A\r\nB", -1, -1);
  EXPECT_FALSE(dialog.findChild<QPushButton*>("2")->isHidden());
  // The third button exists even with two captions; it is hidden, not left out.
  EXPECT_TRUE(dialog.findChild<QPushButton*>("3")->isHidden());
  // Three lines measured: the label is three lines high.
  const QLabel* text = dialog.findChild<QLabel*>("1002");
  EXPECT_EQ(text->height(), 3 * text->fontMetrics().height());
}

// "保存しない(&N)" was cut in the resource's 75-pixel button.
TEST(MessageDlg, ButtonsAreWideEnoughForTheirCaptions) {
  CMessageDlg dialog(nullptr, "caption", "text", "保存(&S)\r\n保存しない(&N)"_sj, -1, -1);
  for (const char* id : {"1", "2"}) {
    const auto* button = dialog.findChild<QPushButton*>(id);
    EXPECT_GE(button->width(), button->sizeHint().width()) << id;
    EXPECT_GE(button->width(), 75) << id;
  }
  const auto* first = dialog.findChild<QPushButton*>("1");
  const auto* second = dialog.findChild<QPushButton*>("2");
  // Both buttons share one width, so the longer caption decides it for the shorter one too.
  EXPECT_EQ(first->width(), second->width());
  EXPECT_LE(second->geometry().right(), dialog.width() - 8);
}

}  // namespace
