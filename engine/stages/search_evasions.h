#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/stages/search_line.h"

// The check evasions the search tries: captures of a single checker, drops
// and moves between king and a checking rook, bishop or lance on squares the
// side already defends, then king steps to squares the enemy does not reach
// at all (x-ray included). Narrower than GenEvasions by design: an
// interposition on an undefended square is left out even when it is the only
// answer, so the list can be empty in a position that is not mate. Pinned
// pieces never move; mate-threat mode keeps only relevant answers.
//
// Linked in the order written; returns the head (the area itself) or null,
// the count in `count`. `line` is the node's line entry, null at the root.
// The side to move must be in check.
EngineMove* GenSearchEvasions(const EnginePosition& pos, const LineRecord* line, int& count,
                              std::span<EngineMove> area);
