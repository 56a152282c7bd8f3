/*
 * Checks the two-cell window that offers a piece promoted on the left and plain on the right:
 * where it stands beside a board square, what it paints and what it answers. The pictures come
 * from a made-up piece set in which the colour of a cell encodes its type and row, so one pixel
 * tells which cell was drawn. Mouse and key events are sent straight to the dialog, which hides
 * itself and leaves 1 for the left cell, 0 for the right one or Esc, and -1 when cancelled from
 * outside.
 */
#include "view/nari_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kCell = 20;
constexpr uint32_t kKey = 0x00FF00;

// A piece set whose cell (type, row) is a frame of the key around a square
// of the colour (type * 16, row * 100, 7); the cells of type 0 are solid.
CDib PieceSet() {
  CDib pieces(32);
  pieces.Create(14 * kCell, 2 * kCell);
  for (int row = 0; row < 2; ++row) {
    for (int type = 0; type < 14; ++type) {
      const uint32_t colour = pieces.ValueOf(type * 16, row * 100, 7);
      // Type 0 serves as the background, so it has no key colour in it; the other cells keep a key
      // frame 5 pixels wide through which the background must show.
      pieces.FillRect(type * kCell, row * kCell, kCell, kCell, type == 0 ? colour : kKey);
      if (type != 0) pieces.FillRect(type * kCell + 5, row * kCell + 5, 10, 10, colour);
    }
  }
  return pieces;
}

// The mask drops the top byte, so that the value compares equal to what Colour() builds.
uint32_t Rgb(const CDib& image, int x, int y) { return image.RgbOf(image.Pixel(x, y)) & 0xFFFFFF; }
// Must match the colours of PieceSet(). Type 12 in row 0 gives 192 << 16 | 7 = 0xC00007; the
// highest type, 13, gives 208 and still fits its byte.
uint32_t Colour(int type, int row) { return (type * 16) << 16 | (row * 100) << 8 | 7; }

void Mouse(QWidget& widget, QEvent::Type type, int x, int y) {
  // On a release Qt reports the buttons still held, so the left button is named as the cause but
  // is missing from the held ones.
  QMouseEvent event(type, QPointF(x, y), widget.mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  // sendEvent() returns after the handler has run, so the dialog's result can be read on the next
  // line.
  QApplication::sendEvent(&widget, &event);
}

void Key(QWidget& widget, int key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

TEST(NariDlgTest, HangsBelowTheUpperRowsAndStandsAboveTheLowerOnes) {
  const QRect square(100, 200, 40, 44);
  const QSize frame(80, 46);
  for (int row : {0, 3}) {
    const NariAnchor a = NariAnchorForSquare(square, row);
    // The frame is centred on the square, 100 + 40 / 2 - 80 / 2 = 80, and its top touches the
    // square's bottom, 200 + 44 = 244.
    EXPECT_EQ(NariWindowPosition(a, frame), QPoint(80, 244)) << row;
  }
  for (int row : {4, 8}) {
    const NariAnchor a = NariAnchorForSquare(square, row);
    // Here the frame's bottom touches the square's top: 200 - 46 = 154.
    EXPECT_EQ(NariWindowPosition(a, frame), QPoint(80, 154)) << row;
  }
  EXPECT_EQ(NariWindowPosition({QPoint(100, 100), NariAnchorMode::kCentre}, frame), QPoint(60, 77));
}

TEST(NariDlgTest, ShowsThePromotedAndPlainPieceFromTheOwnersRow) {
  const CDib pieces = PieceSet();
  struct Case {
    // The low four bits of the piece are its type, and 0x10 selects the second row of the set.
    int piece, row;
  } cases[] = {{0x04, 0}, {0x14, 1}, {0x11, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    CNariStatic picture(c.piece, &pieces, kKey, kCell, nullptr, {32, false});
    // grab() makes the widget paint without being shown, before its pixels are read.
    picture.grab();
    const CDib& image = *picture.Image();
    const int type = c.piece & 0x0F;
    // The promoted form lies 8 columns further on: piece 0x14 shows type 12 on the left and type 4
    // on the right, both from row 1.
    EXPECT_EQ(Rgb(image, 10, 10), Colour(type + 8, c.row));
    EXPECT_EQ(Rgb(image, kCell + 10, 10), Colour(type, c.row));
    EXPECT_EQ(Rgb(image, kCell + 2, 2), Colour(0, 0));  // the background cell shows through the key
    EXPECT_EQ(Rgb(image, 0, 5), 0x800000u);             // the highlight frame of the left cell
    EXPECT_EQ(Rgb(image, kCell, 5), Colour(0, 0));
    // No new grab() follows and the reference to the image stays the same, so SetHighlight() has
    // to redraw the picture itself.
    picture.SetHighlight(1);
    EXPECT_EQ(Rgb(image, 0, 5), Colour(0, 0));
    EXPECT_EQ(Rgb(image, 2 * kCell - 1, 5), 0x800000u);
  }
}

class NariDlgAnswers : public ::testing::Test {
 protected:
  // The dialog gets a pointer to the pieces, which are declared first so that they are built
  // before it and destroyed after it.
  NariDlgAnswers() : pieces(PieceSet()) {
    dialog = std::make_unique<CNariDlg>(NariAnchor{QPoint(200, 200), NariAnchorMode::kTop}, kCell, 0x03, &pieces, kKey,
                                        DisplayMode{32, false});
    // 99 is none of the dialog's answers, so finding it unchanged proves that nothing was
    // answered.
    dialog->setResult(99);
    dialog->show();
  }
  CDib pieces;
  std::unique_ptr<CNariDlg> dialog;
};

TEST_F(NariDlgAnswers, APressAndReleaseOnOneCellAnswers) {
  Mouse(*dialog, QEvent::MouseButtonPress, 5, 5);
  Mouse(*dialog, QEvent::MouseButtonRelease, kCell + 5, 5);  // another cell: nothing
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), 99);
  Mouse(*dialog, QEvent::MouseButtonPress, kCell + 5, 5);
  // The release is a few pixels away from the press; only the cell has to be the same.
  Mouse(*dialog, QEvent::MouseButtonRelease, kCell + 6, 8);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), 0);

  dialog->show();
  Mouse(*dialog, QEvent::MouseButtonPress, 1, 1);
  Mouse(*dialog, QEvent::MouseButtonRelease, kCell - 1, kCell - 1);
  EXPECT_EQ(dialog->result(), 1);
}

TEST_F(NariDlgAnswers, KeysAndTheOutsideCancel) {
  struct Case {
    std::vector<int> keys;
    int answer;
  } cases[] = {{{Qt::Key_Escape}, 0},
               {{Qt::Key_Return}, 1},
               {{Qt::Key_Right, Qt::Key_Return}, 0},
               {{Qt::Key_Right, Qt::Key_Left, Qt::Key_Enter}, 1}};
  for (const Case& c : cases) {
    // All cases share one dialog and the arrow keys move the highlight, so it goes back to the
    // left cell each time. The expected answers alternate, so a result left over from the case
    // before cannot pass.
    dialog->Picture().SetHighlight(0);
    dialog->show();
    for (int key : c.keys) Key(*dialog, key);
    EXPECT_EQ(dialog->result(), c.answer) << c.keys.size();
  }
  dialog->show();
  // The picture is written only when the environment variable names a file.
  if (const char* out = std::getenv("NARI_DLG_PNG")) dialog->grab().save(out);
  dialog->CancelModal();
  EXPECT_EQ(dialog->result(), -1);
}

}  // namespace
