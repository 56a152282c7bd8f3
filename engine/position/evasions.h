#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Answers to a check of the side to move, tagged as the check tags of
// checks.h say, linked in array order: captures of the checker, king steps,
// and against a single rook, bishop or lance the drops and moves between.
// Pawn drops that mate are not excluded. A side without a king on the board
// has none.
EngineMove* GenEvasions(const EnginePosition& pos, int& count, std::span<EngineMove> area);

// 1 when the side to move, in check, has an answer; 0 when it is mated. A side
// without a king on the board is never mated.
int HasEvasion(const EnginePosition& pos);

// The evasions that give check back, each tagged by ClassifyOute.
EngineMove* GenOuteEvasions(const EnginePosition& pos, int& count, std::span<EngineMove> area);
