#include "tools/artwork/layout_geometry.h"

#include <algorithm>

LayoutGeometry GeometryFor(int a, bool fallback) {
  using L = DesignLayout;
  LayoutGeometry g;
  auto& v = g.layout.values;
  const int squareWidth = (a * 21 + 10) / 20, squareHeight = (a * 23 + 10) / 20;
  const int coordinate = a / 2 - 4;
  const int rim = std::max(coordinate + 6, a / 3);
  const int gap = a / 4;
  const int handWidth = 4 * a, handHeight = 9 * a / 2;
  const int row = a / 2;
  const int clockHeight = 3 * row + a / 4;
  const int nameHeight = 3 * a / 4;

  const int left = kPlainMargin, top = kPlainMargin;
  g.wood = {left + handWidth + gap, top, 9 * squareWidth + 2 * rim, 9 * squareHeight + 2 * rim};
  g.board = {g.wood.x + rim, g.wood.y + rim, 9 * squareWidth, 9 * squareHeight};
  const int rightColumn = g.wood.Right() + gap;
  g.pictureWidth = rightColumn + handWidth + kPlainMargin;
  g.pictureHeight = g.wood.Bottom() + kPlainMargin;

  // Gote's stand, name and clock from the top of the left column with the
  // move list under them; sente's name, clock and stand from the bottom of
  // the right one. The view puts the comment window at sente's stand's x and
  // gote's stand's y, so gote's stand is at the top and the comment window
  // (the move list's size) fits above sente's.
  const int upperHandY = top;
  const int upperNameY = upperHandY + handHeight + gap;
  const int upperClockY = upperNameY + nameHeight + gap;
  const int lowerNameY = g.wood.Bottom() - nameHeight;
  const int lowerClockY = lowerNameY - gap - clockHeight;
  const int lowerHandY = lowerClockY - gap - handHeight;
  const int sideWindowY = upperClockY + clockHeight + gap;
  g.sideWindow = {left, sideWindowY, handWidth, g.wood.Bottom() - sideWindowY};

  v[L::kPieceSize] = a;
  v[L::kPictureWidth] = g.pictureWidth;
  v[L::kPictureHeight] = g.pictureHeight;
  v[L::kLeastWidth] = fallback ? 0 : g.pictureWidth - 2 * kPlainMargin;
  v[L::kLeastHeight] = fallback ? 0 : g.pictureHeight - 2 * kPlainMargin;
  v[L::kSquareWidth] = squareWidth;
  v[L::kSquareHeight] = squareHeight;
  v[L::kBoardX] = g.board.x;
  v[L::kBoardY] = g.board.y;
  v[L::kLowerHandX] = rightColumn;
  v[L::kLowerHandY] = lowerHandY;
  v[L::kUpperHandX] = left;
  v[L::kUpperHandY] = upperHandY;
  v[L::kHandWidth] = handWidth;
  v[L::kHandHeight] = handHeight;
  v[L::kLowerClockX] = rightColumn;
  v[L::kLowerClockY] = lowerClockY;
  v[L::kUpperClockX] = left;
  v[L::kUpperClockY] = upperClockY;
  v[L::kClockWidth] = handWidth - 4;  // the renderer restores 4 pixels more
  v[L::kClockHeight] = clockHeight;
  v[L::kLowerNameX] = rightColumn;
  v[L::kLowerNameY] = lowerNameY;
  v[L::kUpperNameX] = left;
  v[L::kUpperNameY] = upperNameY;
  v[L::kNameWidth] = handWidth;
  v[L::kNameHeight] = nameHeight;
  v[L::kMoveListX] = g.sideWindow.x;
  v[L::kMoveListY] = g.sideWindow.y;
  v[L::kSideWindowWidth] = g.sideWindow.width;
  v[L::kSideWindowHeight] = g.sideWindow.height;
  v[L::kTallyWidth] = std::max(row / 4, 3);
  v[L::kLargeDigitWidth] = (row * 11 + 8) / 16;
  v[L::kSmallDigitWidth] = (row * 9 + 8) / 16;
  v[L::kMarkerWidth] = row / 2 + 2;
  v[L::kClockLabelWidth] = 2 * row;
  v[L::kClockRowHeight] = row;

  g.gridLine = squareWidth >= 60 ? 2 : 1;
  g.edgeLine = g.gridLine + 1;
  g.accessoryWidth = std::max(
      {5 * v[L::kClockLabelWidth], 13 * v[L::kSmallDigitWidth] + v[L::kMarkerWidth], 12 * v[L::kLargeDigitWidth]});
  g.accessoryHeight = 3 * row;
  return g;
}
