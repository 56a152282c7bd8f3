#include "engine/mate/ktsume_shape.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/position/promotion_rules.h"

namespace {

// [piece class][neighbour i]: the neighbours taken from the king by a piece
// of the class standing on neighbour i (bit n for neighbour n).
constexpr uint8_t EscapeMask[10][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {146, 0, 74, 0, 41, 0, 164, 0},
    {0, 32, 0, 128, 0, 2, 0, 8},
    {130, 5, 11, 20, 124, 80, 177, 65},
    {68, 0, 19, 20, 68, 80, 145, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {214, 141, 91, 54, 109, 216, 181, 99},
    {198, 37, 27, 148, 108, 82, 177, 73},
};

// Neighbours as (file, forward) offsets in the attacker's frame.
constexpr int kNeighbour[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// The mask row of a piece on the board by its code.
int ShapeClass(uint8_t code) {
  switch (KindOf(code)) {
    case HI: return 1;
    case KA: return 2;
    case KI:
    case NG:
    case NK:
    case NY:
    case TO: return 3;
    case GI: return 4;
    case KY: return 6;
    case FU: return 7;
    case RY: return 8;
    case UM: return 9;
    default: return 0;
  }
}

// The row of a drop of base kind HI ... KY is the kind itself.
constexpr int kDropKinds[6] = {HI, KA, KI, GI, KE, KY};

struct Square {
  int x;
  int y;
};

Square NeighbourOf(const PieceEntry& king, int attacker, int i) {
  const int forward = attacker == 0 ? -1 : 1;
  return {king.x + kNeighbour[i][0], king.y + forward * kNeighbour[i][1]};
}

bool HoldsSide(const EnginePosition& pos, Square s, int side) {
  return IsOwnedBy(pos.koma[CellAt(pos, s.x, s.y)].code, side);
}

int AttackersOn(const EnginePosition& pos, Square s, int side) {
  return OnBoard(s.x, s.y) ? AttacksAt(pos, s.x, s.y).direct[side] : 0;
}

// A flight of the king: on the board, free of its own pieces, not attacked.
bool IsFreeFlight(const EnginePosition& pos, Square s, int attacker) {
  return OnBoard(s.x, s.y) && !HoldsSide(pos, s, attacker ^ 1) && AttackersOn(pos, s, attacker) == 0;
}

int Distance(int x1, int y1, int x2, int y2) { return std::max(std::abs(x1 - x2), std::abs(y1 - y2)); }

bool CompletesShape(int blocked, int row, int i) { return (blocked | EscapeMask[row][i]) == 0xFF; }

// The row a board piece stands for on the square: promoted where it may promote.
int MovingClass(const PieceEntry& p, Square to) {
  const int side = SideOf(p.code);
  return ShapeClass(MayPromote(side, p.code, p.y, to.y) ? p.code | kPromotedBit : p.code);
}

}  // namespace

int Tsume1Shape(const EnginePosition& pos) {
  const int attacker = pos.teban, defender = attacker ^ 1;
  const PieceEntry& king = pos.koma[defender];
  if (!OnBoard(king.x, king.y)) return 0;
  int blocked = 0;
  for (int i = 0; i < 8; ++i) {
    const Square s = NeighbourOf(king, attacker, i);
    if (CellAt(pos, s.x, s.y) >= kFirstWall || HoldsSide(pos, s, defender) || AttackersOn(pos, s, attacker) > 0) {
      blocked |= 1 << i;
    }
  }
  for (int i = 0; i < 8; ++i) {
    const Square s = NeighbourOf(king, attacker, i);
    if (!OnBoard(s.x, s.y) || HoldsSide(pos, s, attacker)) continue;
    const AttackRecord& r = AttacksAt(pos, s.x, s.y);
    if (r.direct[attacker] == 0 || r.direct[defender] > 1) continue;
    if (pos.ban[s.x][s.y] == kEmptyPiece) {
      for (const int kind : kDropKinds) {
        if (pos.mochigoma[attacker][kind] > 0 && CompletesShape(blocked, kind, i)) return 1;
      }
    }
    if (r.direct[attacker] < 2) continue;
    for (int k = 0; k < r.direct[attacker]; ++k) {
      const int piece = r.slots[attacker][k];
      if (piece != attacker && CompletesShape(blocked, MovingClass(pos.koma[piece], s), i)) return 1;
    }
  }
  return 0;
}

int IsUselessCheck(const EnginePosition& pos, const EngineMove& move) {
  const int attacker = pos.teban;
  const PieceEntry& king = pos.koma[attacker ^ 1];
  const Square to{move.to_x, move.to_y};
  const int d = Distance(king.x, king.y, to.x, to.y);
  if (!IsDrop(move)) {
    return d == 1 && AttackersOn(pos, to, attacker) == 1 && AttackersOn(pos, {move.from_x, move.from_y}, attacker) == 0;
  }
  if (d == 1) return AttackersOn(pos, to, attacker) == 0;
  const int kind = BaseKind(move.my_koma);
  const bool onFileOrRank = to.x == king.x || to.y == king.y;
  if (kind == KE || ((kind == HI && onFileOrRank) || kind == KA || kind == KY)) {
    const int ux = (to.x > king.x) - (to.x < king.x), uy = (to.y > king.y) - (to.y < king.y);
    for (int i = 0; i < 8; ++i) {
      const Square s = NeighbourOf(king, attacker, i);
      const int sx = s.x - king.x, sy = s.y - king.y;
      const bool onCheckLine = kind != KE && ((sx == ux && sy == uy) || (sx == -ux && sy == -uy));
      if (!onCheckLine && IsFreeFlight(pos, s, attacker)) return 1;
    }
  }
  return 0;
}
