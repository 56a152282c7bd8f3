#pragma once

#include "engine/position/engine_move.h"

// One entry of a scored move list: the search orders and searches moves
// through doubly linked lists of these, pointing at records of the move arena.
struct ScoredMove {
  EngineMove* move;
  int score;      // ordering score before the search, the searched value after it
  int tried;      // 1: not to be searched (again) in this pass
  int category;   // move category of the stage that produced it
  int extension;  // +1 per extension, negative for reductions
  ScoredMove* next;
  ScoredMove* prev;
};

// The score of an entry left unscored by a stopped depth.
constexpr int kUnscored = 9999999;
