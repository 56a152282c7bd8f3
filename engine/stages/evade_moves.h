#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The escape from what the opponent's last move (made with change recording
// on) attacked: first-safe escapes of the side's rooks, bishops, golds,
// silvers, knights, lances and tokins that the move put in danger, and with 3
// or more plies left room around the own king. The excluded square (file 0
// for none) is handed to the escapes. Records are not linked.
int GenEvadeMoves(const EnginePosition& pos, int depth, int excludedX, int excludedY, std::span<EngineMove> area);
