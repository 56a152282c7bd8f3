#pragma once

#include <atomic>
#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/search/scored_move.h"

// The move lists of the root and of the nodes around the move loops: the root
// list with its mate filters, the stage lists with the moves a node has tried
// already, reductions by a move's place in its list, and the small list edits
// the solvers share.

// Set by the root list: the side to move would be mated after a pass; every
// evasion of the root loses to a mate.
extern bool RootPassMated;
extern bool RootLost;
// The budget mode of the mate test running now: 1 a first test, 2 a second
// test on a shallow ply (a ponder hit reads it on the caller's thread).
extern std::atomic<int> MateTestMode;

// The mate test of the side to move with a budget in the mate solver's time
// units, capped at 500: 0 (with the mating move in `mate`) when it mates. A
// budget of 0 or less tests nothing.
int QuickTsumeTest(EnginePosition& pos, EngineMove& mate, int budget);
// The opponent's mate test after a pass of the side to move.
int PassTsumeTest(EnginePosition& pos);
// Removes the evasions after which the opponent mates, lowering `count`.
EngineMove* FilterRootEvasions(EnginePosition& pos, EngineMove* head, int& count);

// The legal moves of the root, written into `area`, linked. Not in check:
// every move not pruned at depth 0 and not undoing the game's last exchange
// (`last`, `beforeLast`, null when missing). In check: every legal evasion
// that does not lose to a mate, or, when all of them do, those that allow no
// mate in one. A pawn drop that mates is never listed.
EngineMove* MakeRootMoves(EnginePosition& pos, int& count, std::span<EngineMove> area, const EngineMove* last,
                          const EngineMove* beforeLast, int maxDepth);

// Appends to the list ending at `tail` (null for an empty list) one entry per
// candidate in `moves`, skipping those that undo the last exchange (`last`
// the opponent's move, `own` the side's previous one, at `ply`) and those
// already in `tried`. Returns the number appended; `tail` follows.
int AppendStageMoves(std::span<ScoredMove> entries, ScoredMove*& tail, std::span<EngineMove> moves, int category,
                     std::span<const PackedMove> tried, const EngineMove& last, const EngineMove& own, int ply);

// Lowers the extension counts of the entries by their place in the list and
// the plies `remaining` to the node's target; one more for a weak move when
// a recapture worth `bestRecapture` is on the board.
void ReduceByMoveIndex(ScoredMove* head, int remaining, int bestRecapture);

// Removes from the rest of the move's list every drop to the same square,
// lowering `count`.
void RemoveDuplicateDrops(EngineMove* move, int& count);
