#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Recaptures on (x, y), the square where the opponent's last move landed:
// every direct attacker of the side, cheapest first, until one would lose
// more than 400 in the exchange. `best` receives the best exchange value
// seen, or 101 for taking an undefended piece that is more than a pawn.
// Records are not linked.
int GenTakebackMoves(const EnginePosition& pos, int x, int y, std::span<EngineMove> area, int& best);
