/*
 * Paints the tool bar strip and the main icon onto a background of the colour key. PaintToolBar
 * walks kToolBarCommands, moves the painter's origin to the next cell and calls the function that
 * PainterFor picks, so every icon is drawn in coordinates that start at its own cell's corner. The
 * icon functions share one signature to fit the Painter pointer, though Flip alone uses the piece
 * colours. DrawPiece serves both Flip and the main icon.
 */
#include "tools/artwork/icon_painters.h"

#include <QPainter>
#include <QPolygonF>

#include "platform/qt/font_faces.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "tools/artwork/rgb_colour.h"
#include "view/tool_bar_picture.h"

namespace {

constexpr int kCell = kToolBarCellSize;
const QColor kInk(32, 32, 40);
const QColor kBlue(40, 88, 168);

// A piece pointing up (or down) inside the rectangle.
QPolygonF PieceOutline(const QRectF& r, bool down = false) {
  // Five points: the tip, two shoulders 22% down and two base corners. The shoulders lie 40% of
  // the width from the centre, so a piece 10 wide at the base is 8 wide there.
  QPolygonF outline;
  const double cx = r.center().x(), w = r.width(), h = r.height();
  outline << QPointF(cx, r.top()) << QPointF(cx + w * 0.40, r.top() + h * 0.22) << QPointF(r.right(), r.bottom())
          << QPointF(r.left(), r.bottom()) << QPointF(cx - w * 0.40, r.top() + h * 0.22);
  if (down) {
    // Mirrors about the rectangle's middle: with top 2 and bottom 14, the tip moves from y 2 to y
    // 14.
    for (QPointF& point : outline) point.setY(r.top() + r.bottom() - point.y());
  }
  return outline;
}

void DrawPiece(QPainter& p, const QRectF& r, const PieceSetStyle& pieces, bool down = false) {
  p.setPen(QPen(Colour(pieces.edge), 1));
  p.setBrush(Colour(pieces.wood));
  p.drawPolygon(PieceOutline(r, down));
}

// A triangle pointing left or right, its point at x.
void Triangle(QPainter& p, double x, double width, bool left) {
  // The base lies one width behind the point: x 8 and width 8, pointing left, put it at 16. The
  // height is fixed, from 5 to 19 about 12, and pen and brush are the caller's.
  const double base = left ? x + width : x - width;
  p.drawPolygon(QPolygonF() << QPointF(x, 12) << QPointF(base, 5) << QPointF(base, 19));
}

void StartMenu(QPainter& p, const PieceSetStyle&) {
  // A board of three by three squares.
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(232, 192, 120));
  p.drawRect(3, 3, 18, 18);
  for (int i = 1; i < 3; ++i) {
    // The lines fall at 9 and 15, cutting the 18 pixel square into steps of 6.
    p.drawLine(3 + 6 * i, 3, 3 + 6 * i, 21);
    p.drawLine(3, 3 + 6 * i, 21, 3 + 6 * i);
  }
}

void Open(QPainter& p, const PieceSetStyle&) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(232, 196, 88));
  p.drawPolygon(QPolygonF() << QPointF(2, 6) << QPointF(9, 6) << QPointF(11, 8) << QPointF(20, 8) << QPointF(20, 19)
                            << QPointF(2, 19));
  p.setBrush(QColor(248, 220, 120));
  // Painted second, so that the front covers the lower part of the back.
  p.drawPolygon(QPolygonF() << QPointF(6, 11) << QPointF(23, 11) << QPointF(19, 19) << QPointF(2, 19));
}

void Save(QPainter& p, const PieceSetStyle&) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kBlue);
  p.drawRect(3, 3, 18, 18);
  p.setBrush(QColor(240, 240, 240));
  p.drawRect(6, 3, 12, 7);
  p.setBrush(QColor(200, 200, 208));
  p.drawRect(7, 14, 10, 7);
}

void First(QPainter& p, const PieceSetStyle&) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawRect(4, 5, 2, 15);
  // The bar ends at 6, where the first triangle's point touches it; its base at 13 is the second
  // one's point.
  Triangle(p, 6, 7, true);
  Triangle(p, 13, 7, true);
}

void Previous(QPainter& p, const PieceSetStyle&) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  Triangle(p, 8, 8, true);
}

void Next(QPainter& p, const PieceSetStyle&) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  Triangle(p, 16, 8, false);
}

void Last(QPainter& p, const PieceSetStyle&) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawRect(18, 5, 2, 15);
  // The mirror of First: the triangles run from 4 to 11 and from 11 to 18, where the bar begins.
  Triangle(p, 11, 7, false);
  Triangle(p, 18, 7, false);
}

void Flip(QPainter& p, const PieceSetStyle& pieces) {
  // A piece of each side, one turned round.
  DrawPiece(p, QRectF(2, 2, 11, 12), pieces, true);
  DrawPiece(p, QRectF(11, 10, 11, 12), pieces);
}

void About(QPainter& p, const PieceSetStyle&) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kBlue);
  p.drawEllipse(2, 2, 20, 20);
  p.setFont(FontForFace("ＭＳ明朝"_sj, 16, true));
  // Text takes its colour from the pen, so the pen changes only after the circle has its dark
  // outline.
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, "?");
}

using Painter = void (*)(QPainter&, const PieceSetStyle&);

Painter PainterFor(int command) {
  switch (command) {
    case kCmdStartMenu: return StartMenu;
    case kCmdFileOpen: return Open;
    case kCmdFileSave: return Save;
    case kCmdKifuFirst: return First;
    case kCmdKifuPrev: return Previous;
    case kCmdKifuNext: return Next;
    case kCmdKifuLast: return Last;
    case kCmdFlipBoard: return Flip;
    // A command without a picture of its own gets the question mark too.
    default: return About;
  }
}

}  // namespace

QImage PaintToolBar(const PieceSetStyle& pieces) {
  int cells = 0;
  // Zero entries get no cell. The loop below must skip the same ones, or the strip's width no
  // longer matches what is drawn.
  for (int id : kToolBarCommands) cells += id != 0 ? 1 : 0;
  QImage image(cells * kCell, kCell, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the key must cover all of it before anything is drawn.
  image.fill(Colour(kPictureColourKey));
  QPainter p(&image);
  int cell = 0;
  for (int id : kToolBarCommands) {
    if (id == 0) continue;
    p.save();
    // The cell number advances only for drawn commands, which keeps the cells adjacent across zero
    // entries.
    p.translate(cell++ * kCell, 0);
    PainterFor(id)(p, pieces);
    // Undoes the shift along with the icon's pen, brush and font; without it each shift would add
    // to the last.
    p.restore();
  }
  return image;
}

QImage PaintMainIcon(const PieceSetStyle& pieces) {
  QImage image(kMainIconSize, kMainIconSize, QImage::Format_RGB32);
  image.fill(Colour(kPictureColourKey));
  QPainter p(&image);
  DrawPiece(p, QRectF(3, 1, kMainIconSize - 6, kMainIconSize - 2), pieces);
  // The text alone is smoothed: it lies on the piece, never on the key.
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(FontForFace("ＭＳ明朝"_sj, 18, true));
  p.setPen(QColor(16, 12, 8));
  p.drawText(QRectF(0, 8, kMainIconSize, 22), Qt::AlignCenter, ToQt("将"_sj));
  return image;
}
