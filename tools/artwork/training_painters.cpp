/*
 * Paints the joseki panel boards, the certificates and their small icons. PaintPanelBoards returns
 * one mastered picture or a strip of three, each made by PaintOneBoard, which stacks background,
 * glow, board sketch and rimmed text in that order. The colours come from the style passed in,
 * while the layout is fixed in pixels. strategy, timeMode and side index the name tables directly,
 * so they must be 0 or 1.
 */
#include "tools/artwork/training_painters.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "platform/qt/font_faces.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "tools/artwork/rgb_colour.h"

namespace {

// Leaves its font and pen set on the painter, so a caller that draws shapes afterwards must set
// its own pen.
void Text(QPainter& p, const QRectF& r, const char* cp932Face, int pixels, bool bold, const QString& text,
          const QColor& colour, int flags = Qt::AlignCenter) {
  p.setFont(FontForFace(cp932Face, pixels, bold));
  p.setPen(colour);
  p.drawText(r, flags, text);
}

// Text with a dark rim, readable over any part of a board.
void RimmedText(QPainter& p, const QRectF& r, const char* face, int pixels, const QString& text, const QColor& colour) {
  // Offsets of -2, 0 and 2 both ways, without the centre, give eight dark copies. The coloured
  // copy comes last so that it lies on top of them.
  for (int dx = -2; dx <= 2; dx += 2) {
    for (int dy = -2; dy <= 2; dy += 2) {
      if (dx || dy) Text(p, r.translated(dx, dy), face, pixels, true, text, QColor(24, 18, 12));
    }
  }
  Text(p, r, face, pixels, true, text, colour);
}

const char* const kStrategyNames[2] = {"相居飛車"_sj, "振飛車"_sj};
const char* const kTimeNames[2] = {"時間無制限"_sj, "時間制限"_sj};
const char* const kSideNames[2] = {"先手"_sj, "後手"_sj};
// The row is the time mode and the column the state less one: mode 1 and state 3 give "10秒".
const char* const kLevelNames[2][3] = {{"初級"_sj, "中級"_sj, "上級"_sj}, {"30秒"_sj, "20秒"_sj, "10秒"_sj}};

// A small board with a few pieces standing, in the board's tint.
void PaintBoardSketch(QPainter& p, const QRectF& area, const QColor& tint, int strategy) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(232, 196, 128));
  p.drawRect(area);
  // The width alone sets the cell, for rows as well, so the area must be square: 180 pixels give
  // cells of 20.
  const double cell = area.width() / 9;
  p.setPen(QPen(tint.darker(220), 1));
  for (int i = 0; i <= 9; ++i) {
    p.drawLine(QPointF(area.left() + i * cell, area.top()), QPointF(area.left() + i * cell, area.bottom()));
    p.drawLine(QPointF(area.left(), area.top() + i * cell), QPointF(area.right(), area.top() + i * cell));
  }
  // The rook's file tells the strategies apart: both rooks home, or the
  // lower rook swung to the left.
  const int rookFile = strategy == 0 ? 7 : 2;
  // Columns and rows count from 0 at the top left. In the area at (70, 80) with cells of 20, the
  // rook at column 7, row 7 is centred on (220, 230).
  const struct { int column, row; } pieces[] = {{rookFile, 7}, {1, 7}, {4, 8}, {3, 8}, {5, 8}, {1, 1}, {7, 1}, {4, 0}};
  p.setBrush(QColor(248, 226, 170));
  p.setPen(QPen(QColor(110, 80, 40), 1));
  for (const auto& piece : pieces) {
    const QPointF c(area.left() + (piece.column + 0.5) * cell, area.top() + (piece.row + 0.5) * cell);
    const double h = cell * 0.42, w = cell * 0.36;
    // Turns the pieces of the upper side round: with -1 the tip lies below the centre, with 1
    // above it.
    const double dir = piece.row < 4 ? -1 : 1;
    QPolygonF outline;
    outline << QPointF(c.x(), c.y() - dir * h) << QPointF(c.x() + w * 0.8, c.y() - dir * h * 0.5)
            << QPointF(c.x() + w, c.y() + dir * h) << QPointF(c.x() - w, c.y() + dir * h)
            << QPointF(c.x() - w * 0.8, c.y() - dir * h * 0.5);
    p.drawPolygon(outline);
  }
}

QImage PaintOneBoard(const QColor& tint, int strategy, int timeMode, int side, const QString& headline) {
  QImage image(kPanelBoardWidth, kPanelBoardHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kPanelBoardHeight);
  sky.setColorAt(0, tint.lighter(165));
  sky.setColorAt(0.55, tint);
  sky.setColorAt(1, tint.darker(160));
  p.fillRect(image.rect(), sky);
  // Centred on the middle of the sketch, 70 + 90 and 80 + 90. It fades to nothing at 150 pixels
  // and is painted before the sketch, so it lights the surroundings and not the board.
  QRadialGradient glow(QPointF(160, 170), 150);
  glow.setColorAt(0, QColor(255, 255, 240, 120));
  glow.setColorAt(1, QColor(255, 255, 240, 0));
  p.fillRect(image.rect(), glow);

  PaintBoardSketch(p, QRectF(70, 80, 180, 180), tint, strategy);
  const char* mincho = "ＭＳ明朝"_sj;
  const char* gothic = "ＭＳＰゴシック"_sj;
  RimmedText(p, QRectF(0, 12, kPanelBoardWidth, 56), mincho, 44, ToQt(kStrategyNames[strategy]), QColor(255, 250, 236));
  // The rectangle runs from y 130 to 210, which centres the headline on the sketch, so it must be
  // drawn after it.
  RimmedText(p, QRectF(0, 130, kPanelBoardWidth, 80), mincho, 64, headline, QColor(255, 236, 160));
  RimmedText(p, QRectF(0, 274, kPanelBoardWidth, 36), gothic, 26,
             ToQt(kTimeNames[timeMode]) + QStringLiteral(" / ") + ToQt(kSideNames[side]), QColor(255, 250, 236));
  RimmedText(p, QRectF(0, 314, kPanelBoardWidth, 36), gothic, 22, ToQt("定跡道場"_sj), QColor(240, 232, 210));
  return image;
}

}  // namespace

QImage PaintPanelBoards(const JosekiStyle& style, int strategy, int timeMode, int side, bool mastered) {
  if (mastered) {
    // The mastered picture is a single board 320 wide, not a strip.
    return PaintOneBoard(Colour(style.mastered), strategy, timeMode, side, ToQt("完全制覇"_sj));
  }
  QImage image(3 * kPanelBoardWidth, kPanelBoardHeight, QImage::Format_RGB32);
  QPainter p(&image);
  for (int state = 1; state <= 3; ++state) {
    // State 1 stands at x 0, state 2 at 320 and state 3 at 640. States count from 1, the arrays
    // from 0.
    p.drawImage((state - 1) * kPanelBoardWidth, 0,
                PaintOneBoard(Colour(style.state[state - 1]), strategy, timeMode, side,
                              ToQt(kLevelNames[timeMode][state - 1])));
  }
  return image;
}

QImage PaintCertificate(const CertificateStyle& style) {
  QImage image(kCertificateWidth, kCertificateHeight, QImage::Format_RGB32);
  const QColor paper = Colour(style.paper), frame = Colour(style.frame);
  image.fill(paper);
  QPainter p(&image);
  // A double frame in the margins, with a filled corner at each corner.
  p.setPen(Qt::NoPen);
  p.setBrush(frame);
  const QRect outer(2, 2, kCertificateWidth - 4, kCertificateHeight - 4);
  for (const QRect& r : {outer, outer.adjusted(6, 6, -6, -6)}) {
    // The outer frame is 3 pixels thick, the inner one 1.
    const int w = r == outer ? 3 : 1;
    p.drawRect(r.left(), r.top(), r.width(), w);
    // QRect's bottom() is the last row inside, hence the + 1. The outer frame has its last row at
    // 167, so its strip starts at 165 and fills 165 to 167. The right edge works the same way.
    p.drawRect(r.left(), r.bottom() - w + 1, r.width(), w);
    p.drawRect(r.left(), r.top(), w, r.height());
    p.drawRect(r.right() - w + 1, r.top(), w, r.height());
  }
  // The far corner starts at 260 - 12 = 248 and covers 10 pixels, up to 257, the outer frame's
  // last column.
  for (int x : {2, kCertificateWidth - 12}) {
    for (int y : {2, kCertificateHeight - 12}) p.drawRect(x, y, 10, 10);
  }
  p.setRenderHint(QPainter::Antialiasing);
  // The heading and the seal, left of the number and above the title.
  Text(p, QRectF(20, 10, 104, 26), "ＭＳ明朝"_sj, 22, true, ToQt("賞　状"_sj), frame.darker(140));
  const QColor seal = Colour(style.seal);
  // Text has left the heading's pen behind and the brush still holds the frame colour; without
  // both calls the ring would be filled and in the wrong colour.
  p.setPen(QPen(seal, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(142, 21), 11, 11);
  // The rectangle is the square around the ring, centre (142, 21) and radius 11, which puts the
  // character in its middle.
  Text(p, QRectF(131, 10, 22, 22), "ＭＳ明朝"_sj, 12, true, ToQt("印"_sj), seal);
  return image;
}

QImage PaintCertificateIcon(const CertificateStyle& style, bool earned) {
  const int s = kCertificateIconSize;
  QImage image(s, s, QImage::Format_RGB32);
  image.fill(QColor(212, 208, 200));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // An icon not yet earned takes none of the style's colours, so it looks the same for every
  // certificate.
  const QColor paper = earned ? Colour(style.paper) : QColor(226, 226, 226);
  const QColor roll = earned ? Colour(style.frame) : QColor(150, 150, 150);
  p.setPen(QPen(roll.darker(130), 1));
  p.setBrush(paper);
  // Half coordinates lay the one pixel pen on whole pixels, which keeps the edges sharp under
  // antialiasing.
  p.drawRect(QRectF(6.5, 5.5, 19, 21));
  p.setBrush(roll);
  // The rolls come after the paper to cover its upper and lower edges.
  p.drawRoundedRect(QRectF(3.5, 3.5, 25, 4), 2, 2);
  p.drawRoundedRect(QRectF(3.5, 24.5, 25, 4), 2, 2);
  p.setPen(QPen(earned ? QColor(60, 50, 40) : QColor(170, 170, 170), 1));
  for (int y = 11; y <= 19; y += 4) p.drawLine(QPointF(10, y), QPointF(18, y));
  p.setPen(Qt::NoPen);
  p.setBrush(earned ? Colour(style.seal) : QColor(180, 180, 180));
  // The seal spans x 18 to 25, beginning where the text lines end.
  p.drawEllipse(QPointF(21.5, 19.5), 3.5, 3.5);
  return image;
}
