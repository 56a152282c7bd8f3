#pragma once

#include "engine/position/engine_move.h"

// Moves that only undo or mirror the last exchange of moves: after the
// opponent answered the side's move O with a reversible move L, going back
// to where things were gains nothing the search has not seen already.

// The moves of each kind as a bit set, by the code with the promotion bit and
// without the owner bits: bit 0 one step forward, 1 forward line, 2 knight
// jump, 3 forward diagonal steps, 4 the gold's other steps, 5 diagonal lines,
// 6 orthogonal lines.
int MoveSetByKind(int kind);

// A board move of a rook, bishop, king or their promotions; a gold-like
// move along a file or rank; a silver move that changes the file.
bool IsReversibleMove(const EngineMove& m);

// The candidate undoes the exchange of the side's own previous move `own` and
// the opponent's last move `last`. `atRoot` or a ply from 2 on allow the
// rule of moving straight back.
bool UndoesTheExchange(const EngineMove& candidate, const EngineMove& last, const EngineMove& own, bool straightBack);

// Removes from the root list the moves that undo the game's last exchange
// (`last` the game's last move, `own` the one before it), lowering `count`.
// Passes stay; nothing is removed when either move is missing (null).
EngineMove* FilterRootMoves(EngineMove* head, int& count, const EngineMove* last, const EngineMove* own);
