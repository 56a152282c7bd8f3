#pragma once

#include "engine/position/engine_position.h"

// The material a board move wins at once, before any reply: what promotion
// adds and what the captured piece is worth on the board and in the mover's
// hand. Codes are passed without owner bits (0 = nothing captured).
// An unpromoted rook or bishop already in its zone counts as promoted, so its
// promotion gains nothing.

int MoveGain(const EnginePosition& pos, int side, int moving, int captured, int fromX, int fromY, int toX, int toY,
             int promote);

// The same with king-distance weighted values: a move that does not promote
// still gains or loses by where it goes.
int MoveGainWeighted(const EnginePosition& pos, int side, int moving, int captured, int fromX, int fromY, int toX,
                     int toY, int promote);
