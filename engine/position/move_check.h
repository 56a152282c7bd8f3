#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The consistency check of a move that comes from outside the search (the
// game record, a stored reply) before the engine trusts it, and the filling of
// a move's piece numbers from the position.

// Fills my_number (the piece on the from-square; for a drop the top of the
// kind's hand stack) and his_Number (the piece on the to-square when his_koma
// is set, otherwise the empty pseudo-piece).
void SetMoveNumbers(const EnginePosition& pos, EngineMove& move);

// The first way in which a move does not fit the position, in the order the
// check tests them.
enum class MoveFault {
  kNone,
  kUndefinedMover,  // my_koma is no kind
  kMoverWithoutOwner,
  kMoverWithBothOwners,
  kNotSideToMove,
  kUndefinedCaptured,  // his_koma is no kind, or a king
  kToOffBoard,
  kPromotedDrop,
  kNotInHand,
  kDropOntoPiece,
  kDropCaptures,
  kSecondPawnOnFile,
  kDropWithoutMove,  // a pawn, lance or knight where it could never move
  kFromOffBoard,
  kMoverNotOnFrom,
  kOwnPieceOnTo,
  kWrongCaptured,
  kCannotPromote,
  kPromotionOutsideZone,
  kMoveWithoutMove,  // unpromoted onto a rank it could never leave
  kOutOfReach,
  kWrongMyNumber,
  kWrongHisNumber,
};

MoveFault FindMoveFault(const EnginePosition& pos, const EngineMove& move);

// 0 when the move is consistent with the position, 1 when not. A pass is
// always consistent.
int CheckMove(const EnginePosition& pos, const EngineMove& move);
