#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Static exchange evaluation: what a series of captures on one square is
// worth to the side that starts it, read from the attacker lists without
// making a move. A captured piece goes into the capturer's hand and is worth
// its hand value there; pieces that may promote by capturing are valued as
// promoted afterwards. See values pieces plainly (the opening), SeeWeighted by
// their place relative to the two kings (later phases).

// The exchange for `side` starting with `firstAttacker` (a piece of the side's
// attacker list of (x, y)) capturing the piece of kind `victim` (owner bits
// are ignored) on (x, y). `gain` receives the balance after the first capture
// alone; a king as the first victim is worth the win and leaves `gain` alone.
int See(const EnginePosition& pos, int side, int victim, int x, int y, int firstAttacker, int& gain);
int SeeWeighted(const EnginePosition& pos, int side, int victim, int x, int y, int firstAttacker, int& gain);
// See in the opening, SeeWeighted later, as GamePhase says.
int SeeForPhase(const EnginePosition& pos, int side, int victim, int x, int y, int firstAttacker, int& gain);

// The worth to `side` of dropping a piece of base kind `kind` (which it holds)
// on the empty cell (x, y): its value there against what it was worth in
// hand (written to `value`), less what the opponent wins by capturing it.
int DropGain(const EnginePosition& pos, int side, int kind, int x, int y, int& value);

// 1 when the side to move has a capture that wins material, the best one
// (the first found among equals) written to `move`; 0 with `move` untouched.
int FindBestCapture(const EnginePosition& pos, EngineMove& move);
