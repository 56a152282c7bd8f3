#include "engine/position/pawn_drop_mate.h"

#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/move_records.h"

bool IsPawnDropMate(EnginePosition& pos, const EngineMove& move) {
  if (!IsDrop(move) || BaseKind(move.my_koma) != FU) return false;
  const int defender = 1 - pos.teban;
  MakeMove(pos, move, false);
  const bool mate = KingInCheck(pos, defender) && !HasEvasion(pos);
  UnmakeMove(pos, move, false);
  return mate;
}

bool PawnDropWouldMate(const EnginePosition& pos, int x, int y) {
  const int side = pos.teban;
  if (CellAt(pos, x, y) != kEmptyPiece) return false;
  // Only a pawn that checks can mate: the enemy king straight in front. That
  // is rare, so trying the drop on a copy costs little.
  const PieceEntry& king = pos.koma[side == 0 ? kGoteKing : kSenteKing];
  const int forward = side == 0 ? -1 : 1;
  if (king.x != x || king.y != y + forward) return false;
  EnginePosition trial = pos;
  return IsPawnDropMate(trial, DropRecord(trial, side, FU, x, y, 0));
}
