#include "engine/position/move_pruning.h"

#include "engine/position/move_tables.h"
#include "engine/position/pawn_drop_mate.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/value_tables.h"

namespace {

// Relative to the mover: forward is toward rank 1 for the first player.
constexpr int Forward(int side) { return side == 0 ? -1 : 1; }

bool EnemyPawnOn(const EnginePosition& pos, int side, int x, int y) {
  return pos.koma[CellAt(pos, x, y)].code == (FU | kOwnerBit[side ^ 1]);
}

bool InEnemyCamp(int side, int y) { return InPromotionZone(side, y); }

int OwnAttackers(const EnginePosition& pos, int side, int x, int y) { return AttacksAt(pos, x, y).total[side]; }
int EnemyAttackers(const EnginePosition& pos, int side, int x, int y) { return AttacksAt(pos, x, y).total[side ^ 1]; }

// A rook or bishop stepping in front of an enemy pawn is kept when an own
// piece stands ready to take the pawn back from the side: a bishop from
// another file and rank, or a rook along the pawn's rank.
bool PawnCoveredFromTheSide(const EnginePosition& pos, int side, int x, int py) {
  const AttackRecord& r = AttacksAt(pos, x, py);
  for (int i = 0; i < r.direct[side]; ++i) {
    const PieceEntry& p = pos.koma[r.slots[side][i]];
    if (BaseKind(p.code) == KA && p.x != x && p.y != py) return true;
    if (BaseKind(p.code) == HI && p.y == py) return true;
  }
  return false;
}

bool IsPrunedBoardMove(const EnginePosition& pos, const EngineMove& m, int depth) {
  const int side = pos.teban;
  const int kind = KindOf(m.my_koma);
  if (PieceSquareValue(side, kind, m.to_x, m.to_y) > PieceSquareValue(side, kind, m.from_x, m.from_y)) return false;
  switch (kind) {
    case HI:
    case KA:
    case RY:
    case UM: {
      if (m.his_koma != KomaNASHI || depth < 4) return false;
      const int py = m.to_y + Forward(side);
      return EnemyPawnOn(pos, side, m.to_x, py) && !PawnCoveredFromTheSide(pos, side, m.to_x, py);
    }
    case KY: return AttacksAt(pos, m.from_x, m.from_y).direct[side ^ 1] == 0 && m.his_koma == KomaNASHI && !m.naru;
    default: return false;
  }
}

bool IsPrunedRookDrop(const EnginePosition& pos, int side, int x, int y, int depth) {
  if (depth < 3) return false;
  if (OwnAttackers(pos, side, x, y) == 0 && EnemyAttackers(pos, side, x, y) > 0) return true;
  if (EnemyPawnOn(pos, side, x, y + Forward(side))) return true;
  return depth >= 4 && !InEnemyCamp(side, y);
}

// A diagonal that meets nothing worth reaching: the border, or an own piece
// that nobody attacks.
bool DeadDiagonal(const EnginePosition& pos, int side, int x, int y, int dx, int dy) {
  do {
    x += dx, y += dy;
  } while (CellAt(pos, x, y) == kEmptyPiece);
  if (!OnBoard(x, y)) return true;
  return IsOwnedBy(pos.koma[pos.ban[x][y]].code, side) && EnemyAttackers(pos, side, x, y) == 0;
}

bool IsPrunedBishopDrop(const EnginePosition& pos, int side, int x, int y, int depth) {
  if (depth < 3) return false;
  if (OwnAttackers(pos, side, x, y) == 0 && EnemyAttackers(pos, side, x, y) > 0) return true;
  if (EnemyPawnOn(pos, side, x, y + Forward(side))) return true;
  if (InEnemyCamp(side, y)) return false;
  constexpr int kDiagonals[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (const auto& d : kDiagonals) {
    if (!DeadDiagonal(pos, side, x, y, d[0], d[1])) return false;
  }
  return true;
}

// True when one of the dropped piece's steps reaches an enemy piece or an
// own piece under attack.
bool StepsReachSomething(const EnginePosition& pos, int side, int kind, int x, int y) {
  const KindBoardSteps& steps = kBoardSteps[side][kind];
  for (int i = 0; i < steps.count; ++i) {
    const int tx = x + steps.steps[i].dx, ty = y + steps.steps[i].dy;
    if (!OnBoard(tx, ty)) continue;
    const uint8_t code = pos.koma[pos.ban[tx][ty]].code;
    if (IsOwnedBy(code, side ^ 1)) return true;
    if (IsOwnedBy(code, side) && EnemyAttackers(pos, side, tx, ty) > 0) return true;
  }
  return false;
}

bool IsPrunedGoldOrSilverDrop(const EnginePosition& pos, int side, int kind, int x, int y, int depth) {
  const bool pawnInFront = EnemyPawnOn(pos, side, x, y + Forward(side));
  if (depth >= 3 && OwnAttackers(pos, side, x, y) == 0 && pawnInFront) return true;
  if (depth < 4) return false;
  if (pawnInFront) {
    if (kind == KI) return true;
    // In the enemy camp a silver with an own pawn behind it is backed up.
    const bool ownPawnBehind = pos.koma[CellAt(pos, x, y - Forward(side))].code == (FU | kOwnerBit[side]);
    if (!ownPawnBehind || !InEnemyCamp(side, y)) return true;
  }
  const int held = pos.mochigoma[side][kind] > 0 ? pos.mochigoma[side][kind] : 1;
  if (WeightedPieceValue(pos, kind, side, x, y) >= HandValue[kind][held - 1] - 50) return false;
  return !StepsReachSomething(pos, side, kind, x, y);
}

bool IsPrunedLanceDrop(const EnginePosition& pos, int side, int x, int y, int depth) {
  // On the second rank the lance only takes the square a pawn drop would,
  // unless the pawn may not go there (a second pawn on the file, or a mate).
  if (RanksFromFarEdge(side, y) == 2 && pos.mochigoma[side][FU] > 0 && pos.PawnFile[side][x] == 0 &&
      !PawnDropWouldMate(pos, x, y)) {
    return true;
  }
  if (depth < 3) return false;
  const int by = y - Forward(side);
  return CellAt(pos, x, by) == kEmptyPiece && AttacksAt(pos, x, by).direct[side ^ 1] == 0;
}

}  // namespace

int IsPrunedMove(const EnginePosition& pos, const EngineMove& move, int depth) {
  if (IsPass(move)) return 0;
  if (!IsDrop(move)) return IsPrunedBoardMove(pos, move, depth);
  const int side = pos.teban;
  const int kind = BaseKind(move.my_koma);
  switch (kind) {
    case HI: return IsPrunedRookDrop(pos, side, move.to_x, move.to_y, depth);
    case KA: return IsPrunedBishopDrop(pos, side, move.to_x, move.to_y, depth);
    case KI:
    case GI: return IsPrunedGoldOrSilverDrop(pos, side, kind, move.to_x, move.to_y, depth);
    case KY: return IsPrunedLanceDrop(pos, side, move.to_x, move.to_y, depth);
    default: return 0;
  }
}
