#pragma once

// The fonts and pens a print job draws with, made for one printer.

#include <QFont>
#include <QPen>
#include <QString>

class QPaintDevice;
class QPainter;
class QRectF;

struct PrintTools {
  // The 10-point "ＭＳ ゴシック" face of the font table at the printer's
  // resolution; its height is the line height h.
  explicit PrintTools(const QPaintDevice& device);

  QFont font;
  int h;
  QPen solid;   // the board's lines
  QPen dashed;  // the rule between the columns
};

// Draws one character turned by 180 degrees, centred in the cell, so that it
// reads the right way up from the second player's side.
void DrawTurned(QPainter& painter, const QRectF& cell, const QString& character);
