#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Cheap tests around the defender's king that tell the mate solver when a
// mate in one is worth trying. The attacker is the side to move.

// 1 when the king's neighbourhood has the shape of a mate in one: a square
// next to the king that the attacker covers and only the king defends, on
// which a drop or a second attacker would take every remaining flight.
int Tsume1Shape(const EnginePosition& pos);

// 1 when the check (not yet made) can simply be answered: the king takes
// the checking piece, or walks out of a distant check to a free square.
int IsUselessCheck(const EnginePosition& pos, const EngineMove& move);
