#pragma once

#include "engine/position/engine_position.h"
#include "engine/position/move_tables.h"

// The cells a piece attacks, in the order of its kind's vectors and, along a
// line, outward. Visit(x, y, direct, distance) is called once per cell.
// Initial rebuild, make and unmake all walk attacks through these two
// functions, so the incremental lists cannot drift from a rebuild.

// A sliding line of `side` from (x, y) in board step (dx, dy): every cell up
// to the first occupied one; past an enemy king one more cell (direct); past
// an own piece that slides this way the line goes on as x-ray, past one that
// steps this way one more cell (x-ray); anything else ends it.
// WalkLineFrom resumes a line after the cell (x, y) at `distance`, in the
// given state (direct or x-ray).
template <class Visit>
inline void WalkLineFrom(const EnginePosition& pos, int side, int x, int y, int dx, int dy, bool direct, int distance,
                         Visit&& visit) {
  for (++distance;; ++distance) {
    x += dx;
    y += dy;
    const int n = pos.ban[x][y];
    if (n > kEmptyPiece) return;
    visit(x, y, direct, distance);
    if (n == kEmptyPiece) continue;
    const uint8_t code = pos.koma[n].code;
    bool beyondDirect = false;
    if (IsOwnedBy(code, side)) {
      const int type = MoveTypeToward(code, dx, dy);
      if (type == 2) {
        direct = false;
        continue;
      }
      if (type == 0) return;
    } else {
      if (!direct || BaseKind(code) != OU) return;
      beyondDirect = true;
    }
    if (pos.ban[x + dx][y + dy] <= kEmptyPiece) visit(x + dx, y + dy, beyondDirect, distance + 1);
    return;
  }
}

template <class Visit>
inline void WalkLine(const EnginePosition& pos, int side, int x, int y, int dx, int dy, Visit&& visit) {
  WalkLineFrom(pos, side, x, y, dx, dy, true, 0, visit);
}

// Every attack of the piece standing on the board.
template <class Visit>
inline void WalkPieceAttacks(const EnginePosition& pos, int piece, Visit&& visit) {
  const PieceEntry& p = pos.koma[piece];
  const int side = SideOf(p.code);
  const KindBoardSteps& steps = BoardStepsOf(p.code);
  for (int i = 0; i < steps.count; ++i) {
    const BoardStep& s = steps.steps[i];
    if (s.slides) {
      WalkLine(pos, side, p.x, p.y, s.dx, s.dy, visit);
    } else if (OnBoard(p.x + s.dx, p.y + s.dy)) {
      visit(p.x + s.dx, p.y + s.dy, true, 1);
    }
  }
}
