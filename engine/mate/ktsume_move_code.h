#pragma once

#include <cstdint>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The 14-bit move codes of the mate solver's table: a drop is its kind and
// square, a board move its from-square, promotion, the discovered-check flag
// of its check tag and a displacement that the moving piece's kind makes
// unambiguous. Decoding reads the pieces back from the position.

uint16_t KTsumeEncodeMove(const EngineMove& move);

// The move a code stands for in the position (side to move as the mover);
// false when the code cannot be read there at all. Nothing about legality
// is checked beyond that.
bool KTsumeDecodeMove(const EnginePosition& pos, uint16_t code, EngineMove& move);

// The same, refusing any code that is not a playable move of the side to
// move: an own or missing piece, an impossible promotion, a piece left where
// it can never move again, or a move the position does not allow.
bool KTsumeDecodeLegal(const EnginePosition& pos, uint16_t code, EngineMove& move);
