#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/stages/search_line.h"

// Discovered attacks: an own piece standing between one of the side's rooks,
// bishops or lances and an enemy target steps off the line, so that the line
// piece attacks the target while the piece goes somewhere of its own. The
// sixth-rank guard comes first. `line` is the node's entry of the search
// line and `depth` its remaining depth, both for the threat test of
// mate-threat mode. Returns the number of records written (not linked).
int GenAkiMoves(const EnginePosition& pos, const LineRecord* line, int depth, std::span<EngineMove> area);
