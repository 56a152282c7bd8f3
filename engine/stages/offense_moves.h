#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/stages/search_line.h"

// Drops and piece moves that make a new attack on enemy pieces or on the
// enemy king, each accepted by a pattern of the attack counts, exchange
// values and gains around its destination. The breadth (the node's remaining
// depth) widens the patterns; at 0 or below only profitable captures,
// promotions and checks that also attack something are made. `previous` is
// the move that led to the node (null at none). Records are not linked.
int GenOffenseMoves(const EnginePosition& pos, const LineRecord* line, const EngineMove* previous, int breadth,
                    std::span<EngineMove> area);

// The piece number on the first occupied cell from (x, y) in direction 0-7:
// (-1,0), (0,+1), (+1,0), (0,-1), (-1,+1), (+1,+1), (+1,-1), (-1,-1) as
// (file change, rank change); a wall piece at the board's edge.
int FirstPieceOnRay(const EnginePosition& pos, int x, int y, int direction);
