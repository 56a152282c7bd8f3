#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/stages/search_line.h"

// Small pattern tests on the moves just played along the search line. `line`
// is the record of the ply being searched: line[-1] is the opponent's last
// move, line[-2] the side's own previous one, and so on back to ply 0.

// The threat-relevance byte of `move` of the side to move at `ply`, before it
// is made: 1 the move may start a threat, 0 it cannot, or file x 10 + rank of
// the one enemy slider whose line a pawn would block.
int ClassifyThreatMove(const EnginePosition& pos, const LineRecord* line, int ply, const EngineMove& move);

// A code of the frontier move `move` at `ply` and the plies before it: 1 the
// frontier skips the (non-checking) move, another non-zero code is handed to
// the quiescence search as its futility flag.
int RecentMovePattern(const LineRecord* line, int ply, const EngineMove& move);

// The positional evaluation's hint (positional_eval.h) from the record of
// the current ply and the two before it, for side `side`.
int OpeningPatternCode(const LineRecord* line, int ply, int side);
