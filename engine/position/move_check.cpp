#include "engine/position/move_check.h"

#include "engine/position/promotion_rules.h"

namespace {

// The code without its owner bits; a stray high bit keeps it from being a kind.
constexpr int KindOfAny(uint8_t code) { return code & ~(kOwnerBit[0] | kOwnerBit[1]) & 0xFF; }

constexpr bool InRange(int v) { return v >= 1 && v <= 9; }

bool IsMoverKind(int kind) {
  return (kind >= HI && kind <= OU) || kind == RY || kind == UM || (kind >= NG && kind <= TO);
}

bool IsCapturableKind(int kind) { return kind == KomaNASHI || (kind != OU && IsMoverKind(kind)); }

MoveFault DropFault(const EnginePosition& pos, const EngineMove& m) {
  const int side = pos.teban;
  const int kind = BaseKind(m.my_koma);
  if (IsPromotedCode(m.my_koma)) return MoveFault::kPromotedDrop;
  if (kind == OU || pos.mochigoma[side][kind] == 0) return MoveFault::kNotInHand;
  if (pos.ban[m.to_x][m.to_y] != kEmptyPiece) return MoveFault::kDropOntoPiece;
  if (m.his_koma != KomaNASHI) return MoveFault::kDropCaptures;
  if (kind == FU && pos.PawnFile[side][m.to_x] != 0) return MoveFault::kSecondPawnOnFile;
  if (!CanStandOn(side, m.my_koma, m.to_y)) return MoveFault::kDropWithoutMove;
  return MoveFault::kNone;
}

bool ReachesTarget(const EnginePosition& pos, const EngineMove& m, int mover) {
  const AttackRecord& r = AttacksAt(pos, m.to_x, m.to_y);
  for (int i = 0; i < r.direct[pos.teban]; ++i) {
    if (r.slots[pos.teban][i] == mover) return true;
  }
  return false;
}

MoveFault BoardMoveFault(const EnginePosition& pos, const EngineMove& m) {
  const int side = pos.teban;
  if (!InRange(m.from_x) || !InRange(m.from_y)) return MoveFault::kFromOffBoard;
  const int mover = pos.ban[m.from_x][m.from_y];
  if (pos.koma[mover].code != m.my_koma) return MoveFault::kMoverNotOnFrom;
  const uint8_t target = pos.koma[pos.ban[m.to_x][m.to_y]].code;
  if (IsOwnedBy(target, side)) return MoveFault::kOwnPieceOnTo;
  if (target != m.his_koma) return MoveFault::kWrongCaptured;
  if (m.naru) {
    if (!CanPromoteKind(m.my_koma)) return MoveFault::kCannotPromote;
    // Only a move into, out of or within the zone may promote.
    if (!MayPromote(side, m.my_koma, m.from_y, m.to_y)) return MoveFault::kPromotionOutsideZone;
  } else if (!CanStandOn(side, m.my_koma, m.to_y)) {
    return MoveFault::kMoveWithoutMove;
  }
  if (!ReachesTarget(pos, m, mover)) return MoveFault::kOutOfReach;
  return MoveFault::kNone;
}

}  // namespace

void SetMoveNumbers(const EnginePosition& pos, EngineMove& move) {
  if (IsDrop(move)) {
    const int kind = BaseKind(move.my_koma);
    move.my_number = kind >= HI && kind <= FU ? pos.HandStack[HandStackTop(pos, kind)] : kEmptyPiece;
  } else {
    move.my_number = static_cast<int8_t>(CellAt(pos, move.from_x, move.from_y));
  }
  move.his_Number = static_cast<int8_t>(move.his_koma != KomaNASHI ? CellAt(pos, move.to_x, move.to_y) : kEmptyPiece);
}

MoveFault FindMoveFault(const EnginePosition& pos, const EngineMove& move) {
  if (IsPass(move)) return MoveFault::kNone;
  const int owners = move.my_koma & (kOwnerBit[0] | kOwnerBit[1]);
  if (!IsMoverKind(KindOfAny(move.my_koma))) return MoveFault::kUndefinedMover;
  if (owners == 0) return MoveFault::kMoverWithoutOwner;
  if (owners == (kOwnerBit[0] | kOwnerBit[1])) return MoveFault::kMoverWithBothOwners;
  if (!IsOwnedBy(move.my_koma, pos.teban)) return MoveFault::kNotSideToMove;
  if (!IsCapturableKind(KindOfAny(move.his_koma))) return MoveFault::kUndefinedCaptured;
  if (!InRange(move.to_x) || !InRange(move.to_y)) return MoveFault::kToOffBoard;
  const MoveFault fault = IsDrop(move) ? DropFault(pos, move) : BoardMoveFault(pos, move);
  if (fault != MoveFault::kNone) return fault;
  EngineMove numbered = move;
  SetMoveNumbers(pos, numbered);
  if (numbered.my_number != move.my_number) return MoveFault::kWrongMyNumber;
  if (numbered.his_Number != move.his_Number) return MoveFault::kWrongHisNumber;
  return MoveFault::kNone;
}

int CheckMove(const EnginePosition& pos, const EngineMove& move) {
  return FindMoveFault(pos, move) == MoveFault::kNone ? 0 : 1;
}
