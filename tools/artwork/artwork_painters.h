#pragma once

#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "tools/artwork/artwork_source.h"
#include "tools/artwork/layout_geometry.h"

// The colour key of the piece-set and accessory pictures: never a colour of
// the art itself.
constexpr uint32_t kColourKey = 0xFF00FF;

// The board picture of one design at one piece size: backdrop, the board
// with its grid and star points, the stands, clock panels and name plates.
QImage PaintBackground(const LayoutGeometry& g, const DesignColours& design);
// 16 x 2 cells of the piece size: types 0-15, row 1 the upper side's
// pieces turned round; cell (0, 0) opaque, the rest on the colour key.
QImage PaintPieceSet(int pieceSize, const PieceSetStyle& style);
// Three strips of clock cells: labels, small digits and marks, large digits.
QImage PaintAccessory(const LayoutGeometry& g, uint32_t panel);

// The start menu's item rectangles (left, top, right, bottom) and pictures.
std::vector<std::array<int, 4>> MenuItemRects(const ArtworkSource& source);
QImage PaintMenu(const ArtworkSource& source, bool lit);
