#pragma once

#include "engine/position/engine_position.h"

// The evaluation's part of the set-up before a search, once the strategies
// are chosen: how far the game has gone, the piece-square tables of the phase
// and strategies, tuned to the position, the evaluation's own tables, and the
// root's score and king-proximity sums, from which the search carries them
// move by move.
struct SearchEvaluation {
  int srate;
  int phase;
  int score;            // EvaluateStatic: from the side to move
  double proximity[2];  // KingProximitySum per side
};

// Sets GamePhase, loads (LoadSdb), tunes (TunePstForSenkei) and prepares
// (PrepareEvalTables) the tables for strategies[side], then scores the root.
// Returns false, with only srate and phase filled, when the table file
// cannot be read.
bool PrepareSearchEvaluation(const EnginePosition& pos, const int strategies[2], SearchEvaluation& out);
