#pragma once

#include "engine/position/engine_position.h"

// The terms of the evaluation that depend on how pieces work together: the
// rooks' files and targets, the bishops' diagonals, pawn placement, the
// attacking silver, knight jumps, loose golds, promoted pawns next to enemy
// defenders, the squares around each king and, in the endgame, shapes that
// block the king's escape. Added by the search at its leaves and by the root
// scoring to the material and piece-square score.

// The strategy pair of the running search, by side; set with the
// evaluation's set-up before the search.
extern int PositionalStrategies[2];

// What the search tells of the last move of its line.
constexpr int kNoHint = 0;
// A silver has just advanced onto its owner's fourth rank.
constexpr int SilverAdvanceHint(int x, int y) { return x * 16 + y; }
// A knight has just jumped to rank 5 onto an empty square.
constexpr int KnightJumpHint(int x) { return 256 + x; }

// From the side to move: its king safety and positional terms less the
// opponent's.
int EvaluatePositional(const EnginePosition& pos, int hint);

// The opening's check of a side's pieces against a rook the opponent holds
// in hand or has in the side's camp: zero or negative.
int RookDropDefence(const EnginePosition& pos, int side);
