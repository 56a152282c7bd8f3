#pragma once

#include "engine/position/engine_position.h"
#include "engine/position/position_key.h"
#include "engine/stages/search_line.h"

// The near-position table of the search line: the positions the line has
// reached, and those one move away from them, so that a node can tell a
// position it could have reached by a shorter way, or one that repeats
// within the line.

// Per ply (0 the root) the number of table entries the ply's node keeps.
extern int ReachCountAtPly[kLinePlies];

// The root and the positions of its moves.
void FillReachTable(EnginePosition& pos, const PositionKey& key);
// The node at `ply` (1 or more) after its move, and the positions its rooks
// reach down open files.
void FillReachTablePly(const EnginePosition& pos, const PositionKey& key, int ply);

enum ReachClass {
  kReachNothing = 0,
  kReachSkip = 1,         // a shorter way reached it: skip the move
  kReachDraw = 2,         // it repeats: a draw
  kReachWin = 3,          // it repeats under the opponent's checks: the mover wins
  kReachSearchAnyway = 4  // reached across a pass: search it normally
};
// The position after the move at `ply` with key `key`, judged against the
// table; `line` holds the moves of plies 0 to `ply` and `nodeInCheck` tells
// whether the mover was in check.
int ClassifyReach(const EnginePosition& pos, const PositionKey& key, int ply, const LineRecord* line, bool nodeInCheck);
