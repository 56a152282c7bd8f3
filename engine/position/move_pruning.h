#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The forward-pruning test of the plain generator's moves: quiet moves that
// rarely matter at this remaining depth (a rook or bishop stepping in front
// of an enemy pawn, a lance leaving an unattacked square, drops that walk
// into a capture or reach nothing). Moves that the piece-square tables
// favour are always kept, and knight and pawn drops never pruned.

// 1 when the search may drop the move at `depth` plies to go, else 0.
int IsPrunedMove(const EnginePosition& pos, const EngineMove& move, int depth);
