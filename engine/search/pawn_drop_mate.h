#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// True when the move is a pawn drop that mates (打ち歩詰め), which the rules
// forbid. The move must be pseudo-legal in the position; it is made and taken
// back, so the position is unchanged on return.
bool IsPawnDropMate(EnginePosition& pos, const EngineMove& move);
