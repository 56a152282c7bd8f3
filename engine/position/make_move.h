#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Plays and takes back a move, updating the board, the pieces, the hands, the
// pawn files, the promoted-pawn lists and every attacker list the move
// touches. With keepChanges the ply's change counters (and, for a capture, its
// change list) are kept too; plies from kChangePlies on keep none.
//
// The move must be pseudo-legal and fit the position; a king capture is a
// caller's error (the engine entries refuse positions that allow one).
void MakeMove(EnginePosition& pos, const EngineMove& move, bool keepChanges);
// The same record on the position right after it was made, with the same keepChanges.
void UnmakeMove(EnginePosition& pos, const EngineMove& move, bool keepChanges);
