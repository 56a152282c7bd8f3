#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// A quick search for a mate in one of the side to move: a cheap test that a
// check next to the enemy king could take all its escape squares at all, then
// only the checks that can mate are played out. It may miss a mate (a check
// from afar when no check next to the king could mate); it never claims one
// that is not.

// 1 when the side to move has a mate in one.
int Tsume1Test(EnginePosition& pos);
// The same, with the mating move written to `mate`.
int FindMateInOne(EnginePosition& pos, EngineMove& mate);

// 1 when some legal check of the side to move leaves no reply, trying every
// check: slower than FindMateInOne, and it misses none.
int HasMatingCheck(EnginePosition& pos);

// 1 when some drop or move next to the enemy king could take all its escape
// squares, else 0.
int KingEscapeMask(const EnginePosition& pos);

// Removes from the list of checks those that cannot mate, lowering `count`;
// returns the new head.
EngineMove* FilterMatingChecks(const EnginePosition& pos, EngineMove* head, int& count);

// The bit set of the king's neighbours that a piece of `kind` standing on
// neighbour i occupies or attacks, its lines going on through the king's
// square. Neighbours in the attacker's frame: 0 (0, +1), 1 (+1, +1),
// 2 (+1, 0), 3 (+1, -1), 4 (0, -1), 5 (-1, -1), 6 (-1, 0), 7 (-1, +1) as
// (file step, forward step). 0 for knights, pawns and kings.
int CoverMask(int kind, int i);
