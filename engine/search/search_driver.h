#pragma once

#include <cstdint>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/search/pv_record.h"
#include "engine/search/scored_move.h"
#include "engine/search/search_node.h"
#include "engine/search/time_allocation.h"

// The engine's think on one position once neither the book nor the mate-first
// test answered: the root is prepared, its moves listed and ordered, and the
// search deepens from depth 2 to the maximum depth while the clock allows.

struct IterationReport {
  int depth;
  int score;  // from the side to move
  int nodes;
  const PvRecord* pv;
};
// Called after every finished depth (the developer tools print it); none by default.
using IterationObserver = void (*)(const IterationReport&);
void SetIterationObserver(IterationObserver observer);

// The score from the side to move: -1,000,000 without a move or when lost,
// 9,999,999 when only one move exists (played without a score), else the
// score of the last completed depth. `aborted` is 1 when the piece-square
// tables could not be read. The position is unchanged on return.
int SearchIterative(EnginePosition& pos, int maxDepth, EngineMove* last, PvRecord& pv, int& strategy,
                    uint32_t& lineMask, uint32_t preferenceMask, const TimeBudget& budget, int& aborted);

// The two halves of SearchIterative's work, for those that drive the search
// themselves. PrepareSearchRoot sets up the search state of the root (clock,
// ply 0, strategies, evaluation tables and the root's record) as the driver
// does before it lists the root moves; false when the piece-square tables
// cannot be read. SearchDepth searches one depth over the root list with the
// full window, as every iteration does.
bool PrepareSearchRoot(EnginePosition& pos, const EngineMove* last, int strategy, const TimeBudget& budget,
                       NodeRecord& root);
int SearchDepth(NodeRecord& root, ScoredMove*& list, int depth, PvRecord& pv);

// The elapsed time of the search in 10 ms units, at the end of a depth.
int LogDepthEnd(int depth, int stopped);
