#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// True when the move is a pawn drop that mates (打ち歩詰め), which the rules
// forbid. The move must be pseudo-legal in the position; it is made and taken
// back, so the position is unchanged on return.
bool IsPawnDropMate(EnginePosition& pos, const EngineMove& move);

// True when a pawn that the side to move holds, dropped on (x, y), would mate;
// false as well when the square is not empty. Rules that leave a square to a
// pawn drop ask it: where the pawn may not go, another piece has to.
bool PawnDropWouldMate(const EnginePosition& pos, int x, int y);
