#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The move lists of the root and of the nodes around the move loops: the root
// list with its mate filters, and the small list edits the solvers share.

// Removes from the rest of the move's list every drop to the same square,
// lowering `count`.
void RemoveDuplicateDrops(EngineMove* move, int& count);
