#pragma once

#include <vector>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The engine's two mate solvers behind one call each, for the tools and the
// tests: the side to move attacks.

// kRefused: the solver would not run (no memory for its table, or a position
// it does not take).
enum class MateOutcome { kMate, kNoMate, kTimeout, kRefused };

struct MateSolution {
  MateOutcome outcome;
  std::vector<EngineMove> line;  // the proof line on a mate
};

// ktsume's mate query on a table of `megabytes`, limited to `ms`.
MateSolution SolveWithKtsume(EnginePosition& pos, int ms, int megabytes);
// The mate-problem solver's search, limited to `ms`; with `mostPlies` > 0
// only mates of that many plies or fewer are looked for.
MateSolution SolveWithReplySolver(EnginePosition& pos, int ms, int mostPlies = 0);
