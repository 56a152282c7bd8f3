#pragma once

#include "engine/position/engine_move.h"
#include "engine/search/scored_move.h"

// The root result that survives an interrupted depth: the best move, the
// value kept with it (the driver stores its variation's length) and a copy
// of its root entry. One per process, reset at every think.

void ResetBest();
void SetBestMove(const EngineMove& move);
void SetBestValue(int value);
void SetBestEntry(const ScoredMove& entry);
// 1 with the stored move written to `out`, 0 when none is stored.
int GetBestMove(EngineMove& out);
int GetBestValue();
// The stored entry's score, kUnscored when none.
int GetBestScore();
