#pragma once

#include "engine/position/engine_position.h"
#include "engine/position/move_writer.h"

// An enemy rook on the side's fourth rank with a piece behind it is about to
// break into the sixth rank: the side's golds and silvers step onto the
// sixth-rank squares near it that only enemy kings, rooks and bishops attack.
// Squares are in the side's frame (turned by 180 degrees for the second
// player). Writes unpromoted moves.
void GenSixthRankGuard(const EnginePosition& pos, MoveWriter& out);
