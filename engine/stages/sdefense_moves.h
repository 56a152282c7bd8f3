#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The simple defence of what the opponent's last move (made with change
// recording on) attacked: new defenders (first-safe), defensive drops and
// interpositions for the side's pieces and camp squares in danger, each move
// once. `written` receives the count before duplicates were removed. Records
// are not linked.
int GenSdefenseMoves(const EnginePosition& pos, int& written, int depth, std::span<EngineMove> area);
