/*
 * Turns away everything but pawn drops, then makes the drop, looks for a check without evasion,
 * and takes it back.
 */
#include "engine/search/pawn_drop_mate.h"

#include "engine/position/evasions.h"
#include "engine/position/make_move.h"

bool IsPawnDropMate(EnginePosition& pos, const EngineMove& move) {
  if (!IsDrop(move) || BaseKind(move.my_koma) != FU) return false;
  const int defender = 1 - pos.teban;
  MakeMove(pos, move, false);
  const bool mate = KingInCheck(pos, defender) && !HasEvasion(pos);
  UnmakeMove(pos, move, false);
  return mate;
}
