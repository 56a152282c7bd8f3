#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/search/scored_move.h"

// Operations on the doubly linked lists of scored moves that every node
// works on. No list operation allocates: entries live in the caller's arena.

// One entry per move, in order, with score, tried and extension 0 and the
// given category; returns the head (null for no moves). `entries` must have
// room for every move.
ScoredMove* MakeListNodes(std::span<ScoredMove> entries, EngineMove* moves, int category);
ScoredMove* MakeListNodesFromArray(std::span<ScoredMove> entries, std::span<EngineMove> moves, int category);

// Stable sort by descending score (equal scores keep their order); returns
// the new head.
ScoredMove* SortScoredList(ScoredMove* head);
// Unlinks the entry; returns the list's new head.
ScoredMove* UnlinkScored(ScoredMove* entry, ScoredMove* head);
// Unlinks every entry left unscored by a stopped depth.
ScoredMove* RemoveUnscored(ScoredMove* head);
// Unlinks every entry after the first whose move IsPrunedMove drops at `depth`.
ScoredMove* PruneScoredList(const EnginePosition& pos, ScoredMove* head, int depth);

// The root list's width by iteration depth: the first `keep` entries stay,
// and `more` beyond them when it is not 0. A keep of 593 is the whole list.
struct RootWidth {
  int keep;
  int more;
};
RootWidth WidthAtDepth(int depth);
// Prunes the list from its second entry on, then cuts it to the width of
// `depth`; returns the number of entries kept.
int CutToWidth(const EnginePosition& pos, ScoredMove* head, int depth);

// The root's repeated fail-high: the list becomes `current`, `first` (the
// first entry that failed high), the entries after `current` up to `end`, the
// other entries that stood before `current`, then `end` and what follows it.
// `end` becomes the first of those that stood before (unchanged when there
// are none).
void SpliceList(ScoredMove*& head, ScoredMove*& end, ScoredMove* first, ScoredMove* current);
// Makes the entry the head; returns it.
ScoredMove* MoveToFront(ScoredMove* entry, ScoredMove* head);

// Every depth searches the full window.
void InitWindow(int& alpha, int& beta);
