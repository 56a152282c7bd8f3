#pragma once

#include <cstdint>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The material and placement score of a position: every piece on the board
// at its worth (value_tables.h) plus its piece-square value, every piece in
// hand at its hand value, less a penalty for holding many pieces other than
// pawns. Scores are from one side's view: positive is good for that side.

// HandCountPenalty[n]: holding m pieces other than pawns costs the sum of the
// first m entries (0, 0, 5, 120, 275, 455, then 180 more for each).
constexpr int kHandCountEntries = 20;
extern const int32_t HandCountPenalty[kHandCountEntries];

// The score of the side to move, computed from scratch.
int EvaluateStatic(const EnginePosition& pos);

// The score after a move, from `score` before it; both from the view of the
// side to move after the move (the mover's gain lowers it). EvalDelta takes
// the position after MakeMove, EvalDeltaPhase the position before it; they
// give the same result. A pass returns the score unchanged.
//
// The update is incremental: only the moved, captured and dropped pieces are
// valued again. After a king move in the middle game or the endgame the
// gold-like pieces of both sides are valued against the new king square too,
// and in the endgame the opponent's silvers and knights close to the moving
// king; the other king-relative values keep their old kings until the next
// EvaluateStatic, so the carried score drifts slightly from a fresh one.
int EvalDelta(const EngineMove& move, const EnginePosition& after, int score);
int EvalDeltaPhase(const EnginePosition& before, const EngineMove& move, int score);
