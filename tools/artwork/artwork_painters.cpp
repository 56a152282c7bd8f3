/*
 * Paints the game's pictures from measurements and colours alone: the board background, the piece
 * set, the clock cells and the start menu. The background is painted straight onto an opaque
 * image, in layers from shadow to wood to lines. Pieces and clock cells are first drawn on a
 * transparent layer, which FlattenOnKey then turns into opaque pixels and colour key.
 * MenuItemRects supplies the rectangles for PaintMenu, so the drawn items and the published
 * rectangles cannot drift apart.
 */
#include "tools/artwork/artwork_painters.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/qt/font_faces.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "tools/artwork/rgb_colour.h"

namespace {

using L = DesignLayout;

// Linear blend: t = 0 gives a, t = 1 gives b, and t must stay within that range.
QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QRect ToQRect(const DibRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// Wood with a faint grain running down the rectangle.
void PaintWood(QImage& image, const QRect& r, const QColor& wood, const QColor& grain, double strength) {
  // Pixels are written straight into the scan lines without clipping, so the rectangle must lie
  // inside a 32-bit image. QRect's bottom and right are the last pixels inside, hence the <= in
  // both loops.
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) {
      // The sines push x sideways by at most 8 pixels, so the grain runs downwards but wavers. The
      // next line turns this into a value from 0 to 1, and squaring it later narrows the dark
      // bands, as 0.5 becomes 0.25.
      const double u = x + 6.0 * std::sin(y * 0.013 + x * 0.002) + 2.0 * std::sin(y * 0.041);
      const double ring = 0.5 + 0.5 * std::sin(u * 0.23 + 2.5 * std::sin(u * 0.031));
      line[x] = Mix(wood, grain, strength * ring * ring).rgb();
    }
  }
}

// The border is four filled strips inside the rectangle. For top 0, height 10 and width 2,
// bottom() is 9, so the lower strip starts at 8 and covers rows 8 and 9.
void Frame(QPainter& p, const QRect& r, const QColor& colour, int width) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(r.left(), r.top(), r.width(), width);
  p.drawRect(r.left(), r.bottom() - width + 1, r.width(), width);
  p.drawRect(r.left(), r.top(), width, r.height());
  p.drawRect(r.right() - width + 1, r.top(), width, r.height());
}

// The whole shifted rectangle is filled, so the shadow has to be drawn before the panel that
// covers most of it.
void Shadow(QPainter& p, const QRect& r, const QColor& backdrop, int offset) {
  p.setPen(Qt::NoPen);
  p.setBrush(backdrop.darker(150));
  p.drawRect(r.translated(offset, offset));
}

// Layer pixels covered by at least `threshold` alpha become opaque, blended
// with `under` at their edges; the rest becomes the colour key.
void FlattenOnKey(QImage& layer, const QColor& under, int threshold) {
  for (int y = 0; y < layer.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < layer.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      if (alpha < threshold) {
        line[x] = 0xFF000000u | kColourKey;
        continue;
      }
      // The layer is premultiplied: its colours already carry their alpha, and only the share of
      // the colour beneath is added. With alpha 128, stored red 100 and 200 beneath, t is about
      // 0.498 and the result is 100 + 100 = 200. The cap at 255 guards against rounding up.
      const double t = 1.0 - alpha / 255.0;
      line[x] = qRgb(std::min(255, qRed(line[x]) + static_cast<int>(under.red() * t + 0.5)),
                     std::min(255, qGreen(line[x]) + static_cast<int>(under.green() * t + 0.5)),
                     std::min(255, qBlue(line[x]) + static_cast<int>(under.blue() * t + 0.5)));
    }
  }
}

QImage Layer(int width, int height) {
  QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before anything is drawn.
  layer.fill(Qt::transparent);
  return layer;
}

void Text(QPainter& p, const QRectF& r, const char* cp932Face, double pixels, bool bold, const QString& text,
          const QColor& colour) {
  p.setFont(FontForFace(cp932Face, static_cast<int>(pixels + 0.5), bold));
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
}

}  // namespace

QImage PaintBackground(const LayoutGeometry& g, const DesignColours& d) {
  const DesignLayout& l = g.layout;
  const QColor backdrop = Colour(d.backdrop);
  QImage image(g.pictureWidth, g.pictureHeight, QImage::Format_RGB32);
  image.fill(backdrop);
  QPainter p(&image);
  const int a = l[L::kPieceSize];
  // A piece size of 48 gives a shadow of 4 pixels; sizes below 30 stay at 2.
  const int shadow = std::max(2, a / 10);

  // Stands, clock panels and name plates of both players.
  for (int side = 0; side < 2; ++side) {
    const QRect stand(l[side ? L::kUpperHandX : L::kLowerHandX], l[side ? L::kUpperHandY : L::kLowerHandY],
                      l[L::kHandWidth], l[L::kHandHeight]);
    Shadow(p, stand, backdrop, shadow);
    // PaintWood writes to the image directly, so the painter is closed around it. Beginning again
    // resets pen, brush and hints, which is why the helpers set their own.
    p.end();
    PaintWood(image, stand, Colour(d.stand), Colour(d.standEdge), 0.22);
    p.begin(&image);
    Frame(p, stand, Colour(d.standEdge), std::max(2, a / 16));

    const QRect clock(l[side ? L::kUpperClockX : L::kLowerClockX], l[side ? L::kUpperClockY : L::kLowerClockY],
                      l[L::kClockWidth] + 4, l[L::kClockHeight]);
    const QRect name(l[side ? L::kUpperNameX : L::kLowerNameX], l[side ? L::kUpperNameY : L::kLowerNameY],
                     l[L::kNameWidth], l[L::kNameHeight]);
    for (const QRect& r : {clock, name}) {
      Shadow(p, r, backdrop, shadow / 2 + 1);
      p.setPen(Qt::NoPen);
      // The loop runs over copies, so the clock is recognised by its geometry and not by its
      // address.
      p.setBrush(Colour(r == clock ? d.panel : d.plate));
      p.drawRect(r);
      Frame(p, r, Colour(d.grid), 1);
    }
  }

  // The board: wood, grid, a thicker outer line and the four star points.
  const QRect wood = ToQRect(g.wood);
  Shadow(p, wood, backdrop, shadow);
  p.end();
  PaintWood(image, wood, Colour(d.board), Colour(d.grain), 0.28);
  p.begin(&image);
  Frame(p, wood, Colour(d.board).darker(125), 1);
  const QColor grid = Colour(d.grid);
  const int sw = l[L::kSquareWidth], sh = l[L::kSquareHeight];
  const int line = g.gridLine;
  p.setPen(Qt::NoPen);
  p.setBrush(grid);
  // These are the eight inner lines each way; the outer line is drawn separately below.
  // Subtracting half the width centres a line on its boundary, so a 3-pixel line starts one pixel
  // before it.
  for (int i = 1; i < 9; ++i) {
    p.drawRect(g.board.x + i * sw - line / 2, g.board.y, line, g.board.height);
    p.drawRect(g.board.x, g.board.y + i * sh - line / 2, g.board.width, line);
  }
  const int edge = g.edgeLine;
  // Each side is longer than the board by the line width, so the corners are filled without
  // notches.
  p.drawRect(g.board.x - edge / 2, g.board.y - edge / 2, g.board.width + edge, edge);
  p.drawRect(g.board.x - edge / 2, g.board.Bottom() - edge / 2, g.board.width + edge, edge);
  p.drawRect(g.board.x - edge / 2, g.board.y - edge / 2, edge, g.board.height + edge);
  p.drawRect(g.board.Right() - edge / 2, g.board.y - edge / 2, edge, g.board.height + edge);
  // Smoothing is switched on after the straight lines, which stay sharp, and serves the round star
  // points.
  p.setRenderHint(QPainter::Antialiasing);
  const double star = std::max(2.0, a / 14.0);
  // The stars sit on the crossings three and six squares in from the edge. Their radius is a/14,
  // so size 56 gives 4, and it never falls below 2.
  for (int i : {3, 6}) {
    for (int j : {3, 6}) p.drawEllipse(QPointF(g.board.x + i * sw, g.board.y + j * sh), star, star);
  }
  return image;
}

namespace {

// One row of the face table: the one-character and two-character names, whether the ink is red,
// and the size relative to the king's 1.00. Empty names leave the piece blank.
struct PieceFace {
  const char* one;  // CP932
  const char* two;
  bool red;
  double scale;
};

// By type nibble; 8 is sente's king, and gote's king is drawn as 王.
const PieceFace kFaces[16] = {
    {"", "", false, 0.92},
    {"歩"_sj, "歩兵"_sj, false, 0.84},
    {"香"_sj, "香車"_sj, false, 0.87},
    {"桂"_sj, "桂馬"_sj, false, 0.90},
    {"銀"_sj, "銀将"_sj, false, 0.93},
    {"金"_sj, "金将"_sj, false, 0.93},
    {"角"_sj, "角行"_sj, false, 0.97},
    {"飛"_sj, "飛車"_sj, false, 0.97},
    {"玉"_sj, "玉将"_sj, false, 1.00},
    {"と"_sj, "と"_sj, true, 0.84},
    {"杏"_sj, "杏"_sj, true, 0.87},
    {"圭"_sj, "圭"_sj, true, 0.90},
    {"全"_sj, "全"_sj, true, 0.93},
    {"", "", false, 0.93},  // the masked piece: a plain piece
    {"馬"_sj, "馬"_sj, true, 0.97},
    {"龍"_sj, "龍"_sj, true, 0.97},
};

// Draws one piece upright in an a by a cell for either side. The upper flag changes only the
// king's name; PaintPieceSet does the turning. The type indexes kFaces and must be 0 to 15.
void PaintPiece(QPainter& p, int a, int type, bool upper, const PieceSetStyle& style) {
  const PieceFace& face = kFaces[type];
  // For a king at a = 100 this gives w = 88, h = 90, top = 5 and bottom = 95.
  const double w = a * 0.88 * face.scale, h = a * 0.90 * face.scale;
  const double cx = a / 2.0, top = (a - h) / 2.0, bottom = top + h;
  QPolygonF outline;
  // Five corners: the tip, the shoulders a fifth of the way down at 80% of the width, and the
  // full-width base.
  outline << QPointF(cx, top) << QPointF(cx + w * 0.40, top + h * 0.20) << QPointF(cx + w / 2, bottom)
          << QPointF(cx - w / 2, bottom) << QPointF(cx - w * 0.40, top + h * 0.20);
  QLinearGradient light(QPointF(cx - w / 2, top), QPointF(cx + w / 2, bottom));
  light.setColorAt(0, Colour(style.wood).lighter(108));
  light.setColorAt(1, Colour(style.wood).darker(108));
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(light);
  p.setPen(QPen(Colour(style.edge), std::max(1.0, a / 30.0)));
  p.drawPolygon(outline);

  const char* name = type == 8 && upper ? "王"_sj : face.one;
  // Two characters need a cell of at least 48 pixels, so at 47 the same style falls back to one.
  // Red faces keep one character at any size, and a blank face fails both branches and gets no
  // text.
  const bool two = style.twoCharacters && a >= 48 && !face.red && *face.two;
  const QColor ink = face.red ? QColor(176, 16, 16) : QColor(16, 12, 8);
  const char* mincho = "ＭＳ明朝"_sj;
  if (two) {
    const QString text = ToQt(type == 8 && upper ? "王将"_sj : face.two);
    const double px = h * 0.39;
    Text(p, QRectF(0, top + h * 0.19, a, px * 1.15), mincho, px, true, text.left(1), ink);
    Text(p, QRectF(0, top + h * 0.19 + px * 1.05, a, px * 1.15), mincho, px, true, text.mid(1), ink);
  } else if (*name) {
    const double px = h * 0.58;
    Text(p, QRectF(0, top + h * 0.26, a, px * 1.15), mincho, px, true, ToQt(name), ink);
  }
}

}  // namespace

QImage PaintPieceSet(int a, const PieceSetStyle& style) {
  QImage image(16 * a, 2 * a, QImage::Format_RGB32);
  image.fill(Colour(kColourKey));
  QPainter p(&image);
  // Type 0 has no outline to cut out, so its cell is filled edge to edge and the loop below starts
  // at 1.
  p.fillRect(0, 0, a, a, Mix(Colour(style.wood), Colour(style.edge), 0.35));
  for (int row = 0; row < 2; ++row) {
    for (int type = 1; type < 16; ++type) {
      // Each piece gets its own layer, so its soft edges blend with dark wood and not with the
      // colour key already in the picture.
      QImage cell = Layer(a, a);
      {
        // The inner block destroys this painter before FlattenOnKey changes the pixels.
        QPainter cp(&cell);
        PaintPiece(cp, a, type, row == 1, style);
      }
      FlattenOnKey(cell, Colour(style.wood).darker(115), 100);
      // Mirroring both ways is a half turn. It follows the drawing, so the light on the upper
      // side's pieces turns with them.
      if (row == 1) cell = cell.mirrored(true, true);
      p.drawImage(type * a, row * a, cell);
    }
  }
  return image;
}

QImage PaintAccessory(const LayoutGeometry& g, uint32_t panel) {
  const DesignLayout& l = g.layout;
  const int row = l[L::kClockRowHeight];
  const int labelWidth = l[L::kClockLabelWidth], small = l[L::kSmallDigitWidth], large = l[L::kLargeDigitWidth];
  QImage layer = Layer(g.accessoryWidth, g.accessoryHeight);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    const char* gothic = "ＭＳゴシック"_sj;
    const QColor ink(20, 20, 20);
    const char* labels[5] = {"今回"_sj, "累計"_sj, "持時"_sj, "秒読"_sj, "考慮"_sj};
    for (int i = 0; i < 5; ++i) {
      Text(p, QRectF(i * labelWidth, 0, labelWidth, row), gothic, row * 0.78, false, ToQt(labels[i]),
           QColor(60, 60, 90));
    }
    // The small digits fill the second strip and the large ones the third, each digit at its value
    // times the cell width, so a cell can be found from the digit alone.
    for (int i = 0; i < 10; ++i) {
      const QString digit = QString::number(i);
      Text(p, QRectF(i * small, row, small, row), gothic, row * 0.95, false, digit, ink);
      Text(p, QRectF(i * large, 2 * row, large, row), gothic, row * 1.05, true, digit, ink);
    }
    // The marks go on after digit 9 in small-digit steps. With a width of 10, the slash is at 100,
    // the half-width colon at 110, the tally cell at 120 and the arrow at 131. The large strip
    // leaves slot 10 empty and has its colon at 11.
    Text(p, QRectF(10 * small, row, small, row), gothic, row * 0.9, false, "/", ink);
    Text(p, QRectF(11 * small, row, small / 2, row), gothic, row * 0.9, false, ":", ink);
    Text(p, QRectF(11 * large, 2 * row, large / 2, row), gothic, row * 1.05, true, ":", ink);
    const int tally = l[L::kTallyWidth];
    p.fillRect(QRectF(12 * small + tally * 0.2, row + row * 0.18, std::max(1.0, tally * 0.6), row * 0.64),
               QColor(30, 70, 150));
    const int marker = l[L::kMarkerWidth];
    QPolygonF arrow;
    const double mx = 13 * small + 1, my = row + row / 2.0;
    arrow << QPointF(mx, my - row * 0.3) << QPointF(mx + marker - 2, my) << QPointF(mx, my + row * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 30));
    p.drawPolygon(arrow);
  }
  // The painter's block has closed by now. Using the panel colour beneath makes the letter edges
  // match the panel they are blended for.
  FlattenOnKey(layer, Colour(panel), 90);
  return layer.convertToFormat(QImage::Format_RGB32);
}

// Gives ten buttons in two columns of five, filled downwards, and then a wide toggle. At 640 x 480
// the margin is 40, the gap 12, a column 268 wide and a button 55 high, so the columns start at x
// = 40 and 332 and the rows are 67 apart from y = 80.
std::vector<std::array<int, 4>> MenuItemRects(const ArtworkSource& s) {
  std::vector<std::array<int, 4>> rects;
  const int margin = s.menuWidth / 16, gap = s.menuHeight / 40;
  const int columnWidth = (s.menuWidth - 2 * margin - gap * 2) / 2;
  const int top = s.menuHeight / 6, buttonHeight = (s.menuHeight * 7 / 10 - top) / 5 + top / 5 - gap;
  for (int i = 0; i < 10; ++i) {
    const int x = margin + (i / 5) * (columnWidth + 2 * gap), y = top + (i % 5) * (buttonHeight + gap);
    rects.push_back({x, y, x + columnWidth, y + buttonHeight});
  }
  // At 640 x 480 the toggle runs from y = 427 to 468. The limit keeps one gap free at the bottom
  // of the menu.
  const int toggleTop = top + 5 * (buttonHeight + gap) + gap;
  rects.push_back(
      {margin, toggleTop, s.menuWidth - margin, std::min(toggleTop + buttonHeight * 3 / 4, s.menuHeight - gap)});
  return rects;
}

// Paints the whole menu in one state, lit or unlit, with identical geometry. The source needs at
// least one design and a label for each of the eleven rectangles, as both are used without a
// check.
QImage PaintMenu(const ArtworkSource& s, bool lit) {
  const DesignColours& d = s.designs.front();
  QImage image(s.menuWidth, s.menuHeight, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient backdrop(0, 0, 0, s.menuHeight);
  backdrop.setColorAt(0, Colour(d.backdrop).lighter(130));
  backdrop.setColorAt(1, Colour(d.backdrop).darker(120));
  p.fillRect(image.rect(), backdrop);
  p.setRenderHint(QPainter::Antialiasing);
  const char* gothic = "ＭＳＰゴシック"_sj;
  Text(p, QRectF(0, 0, s.menuWidth, s.menuHeight / 6), gothic, s.menuHeight / 16.0, true, ToQt("スタートメニュー"_sj),
       QColor(250, 246, 232));
  const auto rects = MenuItemRects(s);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const auto& r = rects[i];
    const QRectF box(r[0], r[1], r[2] - r[0], r[3] - r[1]);
    const QString label = QString::fromStdString(s.menuItems[i]);
    // Item 10 is the toggle: lit adds a tick to its box, whereas the other items change their
    // fill, ink and weight.
    if (i == 10) {
      const double side = box.height() * 0.6;
      const QRectF check(box.left() + 4, box.center().y() - side / 2, side, side);
      p.setPen(QPen(QColor(250, 246, 232), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(check);
      if (lit) {
        QPainterPath tick;
        tick.moveTo(check.left() + side * 0.2, check.top() + side * 0.5);
        tick.lineTo(check.left() + side * 0.45, check.top() + side * 0.78);
        tick.lineTo(check.left() + side * 0.85, check.top() + side * 0.2);
        p.setPen(QPen(QColor(255, 220, 120), 3));
        p.drawPath(tick);
      }
      // The 12 pixels taken off are the 4 before the box and the 8 after it, so the label ends at
      // the item's right edge.
      Text(p, QRectF(check.right() + 8, box.top(), box.width() - side - 12, box.height()), gothic, box.height() * 0.5,
           false, label, QColor(250, 246, 232));
      continue;
    }
    p.setPen(QPen(Colour(d.standEdge), 2));
    p.setBrush(lit ? Colour(d.stand).lighter(150) : Colour(d.plate));
    // The 2-pixel pen reaches one pixel to either side of its path, so the inset keeps the outline
    // inside the rectangle.
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 6, 6);
    Text(p, box, gothic, box.height() * 0.48, lit, label, lit ? QColor(120, 20, 10) : QColor(30, 24, 16));
  }
  return image;
}
