#pragma once

#include "app/board_design.h"
#include "view/dib.h"

// Everything about one piece size that the pictures and the design file
// share, derived from the piece size alone.
struct LayoutGeometry {
  DesignLayout layout;  // the 37 numbers of the design file
  int pictureWidth = 0, pictureHeight = 0;
  DibRect wood;        // the board with its rim, where the coordinates stand
  DibRect board;       // the 9 x 9 squares
  DibRect sideWindow;  // the move list's place
  int gridLine = 1, edgeLine = 2;
  int accessoryWidth = 0, accessoryHeight = 0;
};

// The plain margin around the picture's contents; the renderer repeats the
// outer 32 rows and columns outwards.
constexpr int kPlainMargin = 40;

// `fallback`: the first layout, which applies to any window (least size 0).
LayoutGeometry GeometryFor(int pieceSize, bool fallback);
