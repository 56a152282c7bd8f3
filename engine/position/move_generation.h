#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The plain generator: every pseudo-legal move of the side to move, written
// into the caller's area (never past its end) and linked in array order.
// Rooks, bishops and pawns that can promote get only the promoting record;
// pawn drops that mate are not excluded; king steps avoid attacked cells.
EngineMove* GenAllMoves(const EnginePosition& pos, int& count, std::span<EngineMove> area);

// The moves of the side to move's piece on (x, y), king steps untested for
// attacks; 0 for an empty cell, a wall or an enemy piece.
int GenSquareMoves(const EnginePosition& pos, int x, int y, std::span<EngineMove> area);
