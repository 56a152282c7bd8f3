#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>

#include "view/dib_static.h"

// The promotion question's picture: the moving piece promoted (left cell)
// and unpromoted (right cell), from the lent piece-set picture.
class CNariStatic : public CDibStatic {
 public:
  CNariStatic(int piece, const CDib* pieces, uint32_t key, int cellSize, QWidget* parent = nullptr,
              DisplayMode display = {});
  // The cell framed in dark red, -1 none.
  void SetHighlight(int cell);
  int Highlight() const { return highlight_; }

 protected:
  void RenderImage(CDib& image) override;

 private:
  int piece_;
  const CDib* pieces_;
  uint32_t key_;
  int cell_;
  int highlight_ = 0;  // the first picture frames the promoted cell
};

// Where the dialog stands against its anchor point: the top edge, the centre
// or the bottom edge at the anchor's y; always centred on its x.
enum class NariAnchorMode { kTop = 0, kCentre = 1, kBottom = 2 };

struct NariAnchor {
  QPoint point;
  NariAnchorMode mode;
};

// The anchor for a move to a board square (screen rectangle, screen row 0-8):
// hanging below the square in rows 0-3, standing above it in rows 4-8.
NariAnchor NariAnchorForSquare(const QRect& square, int row);
// The dialog window's top-left corner for its frame size.
QPoint NariWindowPosition(const NariAnchor& anchor, const QSize& frame);

// 成りますか: exec() answers 1 promote, 0 do not promote (also Esc), -1
// cancelled from outside (CancelModal).
class CNariDlg : public QDialog {
 public:
  CNariDlg(const NariAnchor& anchor, int cellSize, int piece, const CDib* pieces, uint32_t key,
           DisplayMode display = {}, QWidget* parent = nullptr);

  void CancelModal() { done(-1); }
  void done(int result) override;
  CNariStatic& Picture() { return *picture_; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int CellAt(const QPoint& point) const;

  NariAnchor anchor_;
  int cell_;
  int armed_ = -1;
  QPoint savedCursor_;
  CNariStatic* picture_;
};
