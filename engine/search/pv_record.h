#pragma once

#include <algorithm>

#include "engine/position/engine_move.h"

// The principal variation handed between the engine interface, the driver
// and the search: moves[0] is the move to play, moves[1] the predicted reply.
constexpr int kPvMoves = 27;

struct PvRecord {
  int length = 0;
  int unused = 0;
  PackedMove moves[kPvMoves] = {};
  int exact = 1;     // 0 when the line was cut by a beta cut-off
  int category = 0;  // of the stage that produced moves[0]
};

// The variation `move` followed by `rest`, cut to the record's room.
inline void SetPv(PvRecord& pv, PackedMove move, const PvRecord& rest) {
  const int n = std::min(rest.length, kPvMoves - 1);
  pv.moves[0] = move;
  std::copy(rest.moves, rest.moves + n, pv.moves + 1);
  pv.length = n + 1;
  pv.exact = rest.exact;
}
inline void SetPv(PvRecord& pv, PackedMove move) {
  pv.moves[0] = move;
  pv.length = 1;
}
