/*
 * Sizes the print font from the device's resolution, sets up the pens and draws turned text.
 */
#include "print/print_tools.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include "platform/qt/font_faces.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

constexpr int kFontPoints = 10;

}  // namespace

// The division truncates: 600 dpi gives 6000 / 72 = 83. The font is set in the body because it
// needs h, which is initialised after it.
PrintTools::PrintTools(const QPaintDevice& device)
    : h(kFontPoints * device.logicalDpiY() / 72), solid(Qt::black, 1, Qt::SolidLine),
      dashed(Qt::black, 1, Qt::DashLine) {
  font = FontForFace("ＭＳ ゴシック"_sjv, h, false);
  font.setStyleHint(QFont::Monospace);
}

void DrawTurned(QPainter& painter, const QRectF& cell, const QString& character) {
  painter.save();
  // Moving the origin to the cell's centre makes the rotation turn about that point.
  painter.translate(cell.center());
  painter.rotate(180);
  painter.drawText(QRectF(-cell.width() / 2, -cell.height() / 2, cell.width(), cell.height()),
                   Qt::AlignCenter | Qt::TextDontClip, character);
  painter.restore();
}
