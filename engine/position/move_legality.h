#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// 1 when a stored move (hash move, killer, predicted reply) is playable in the
// position, else 0. Pins are not tested; a king step onto an attacked cell is
// refused, since playing it would leave the king en prise.
int IsValidMove(const EnginePosition& pos, const EngineMove& move);

// Removes from the list every move that leaves the mover's king attacked
// (made and unmade to see) and, unless `depth` is -1, every move that
// IsPrunedMove drops at that depth, lowering `count`; returns the new head.
EngineMove* FilterLegalMoves(EnginePosition& pos, EngineMove* head, int& count, int depth = -1);
