#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The opening and early middle-game catalogue of the search's first plies:
// pawn drops against an enemy rook, castling steps, the rook to the seventh
// file, bishop retreats, silver and gold steps toward better squares, the
// sixth-rank guard. The patterns read the opponent's last move and the
// side's own move two plies back (null when there is none). Returns the
// number of records kept after the later of equal records are removed;
// records are unpromoted and not linked.
int GenSpecialMoves(const EnginePosition& pos, const EngineMove* ownTwoPliesBack, const EngineMove* opponentLast,
                    int ply, std::span<EngineMove> area);
