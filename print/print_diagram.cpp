/*
 * Draws one numbered board diagram, deriving its whole geometry from the line height h in the
 * print tools. Cells are d = 2h wide and high, and the label, numerals, grid, pieces and hands sit
 * at multiples of d or h from (x, y). The second player's pieces and hand go through DrawTurned,
 * the rest straight to the painter. The painter keeps the font and pen set here.
 */
#include "print/print_diagram.h"

#include <QPainter>
#include <QRectF>
#include <QString>

#include "app/kifu_print_page.h"
#include "app/print_hand_text.h"
#include "platform/qt/qt_text.h"
#include "print/print_tools.h"
#include "record/koma.h"
#include "record/kyokumen.h"
#include "record/numerals.h"
#include "record/sj_string.h"

namespace {

QString ZenkakuNumeral(int n) { return ToQt(ZenkakuDigit(n)); }

}  // namespace

void PrintDiagram(QPainter& painter, const PrintTools& tools, int number, const Kyokumen& board, int x, int y) {
  const int h = tools.h;
  const int d = 2 * h;
  const int left = x + d;     // the board's left edge
  const int top = y + 2 * d;  // and its top edge
  const int bottom = top + 9 * d;
  // Files count from the right: with left and top 0 and d = 20, file 7, rank 6 starts at (40,
  // 100).
  const auto cell = [&](int file, int rank) { return QRectF(left + (9 - file) * d, top + (rank - 1) * d, d, d); };
  painter.setFont(tools.font);
  painter.drawText(QRectF(x + d, y, 9 * d, d), Qt::AlignCenter, ToQt(DiagramLabel(number)));
  for (int i = 1; i <= 9; ++i) {
    painter.drawText(QRectF(left + (9 - i) * d, y + d, d, d), Qt::AlignCenter, ZenkakuNumeral(i));
    painter.drawText(QRectF(left + 9 * d, top + (i - 1) * d, d, d), Qt::AlignCenter, ToQt(KanjiDigit(i)));
  }
  painter.setPen(tools.solid);
  for (int i = 0; i <= 9; ++i) {
    painter.drawLine(left + i * d, top, left + i * d, bottom);
    painter.drawLine(left, top + i * d, left + 9 * d, top + i * d);
  }
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const Koma piece(board.At(file, rank));
      if (!koma::IsPiece(piece)) continue;
      const QString name = ToQt(piece.Name(0));
      if (piece.Side() == 0) {
        painter.drawText(cell(file, rank), Qt::AlignCenter | Qt::TextDontClip, name);
      } else {
        DrawTurned(painter, cell(file, rank), name);
      }
    }
  }
  // The first player's hand reads down to the board's bottom edge, right of
  // the rank numerals; the second player's, turned, up to its top edge.
  const QString sente = ToQt(PrintHandText(board, 0));
  for (int i = 0; i < sente.size(); ++i) {
    // Counted back from the bottom edge, so the last character ends on it; of three characters the
    // first starts 3h above.
    const int lineTop = bottom - static_cast<int>(sente.size() - i) * h;
    painter.drawText(QRectF(left + 10 * d, lineTop, d, h), Qt::AlignCenter | Qt::TextDontClip, sente.mid(i, 1));
  }
  const QString gote = ToQt(PrintHandText(board, 1));
  for (int i = 0; i < gote.size(); ++i) {
    // The order is reversed: the first character is lowest and the last touches the top edge,
    // which reads downwards from the second player's side.
    const int lineTop = top + static_cast<int>(gote.size() - 1 - i) * h;
    DrawTurned(painter, QRectF(x, lineTop, d, h), gote.mid(i, 1));
  }
}
