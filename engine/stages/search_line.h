#pragma once

#include <cstdint>

#include "engine/position/engine_move.h"

// The moves of the line being searched, one record per ply: ply 0 is the
// game's last move (set by the driver), the root's moves are ply 1. A
// generator handed the record of its node's ply finds the opponent's last
// move in the record before it.
constexpr int kLinePlies = 64;

struct LineRecord {
  // Stored when the move is searched, its value word rewritten to the bits
  // below with the move category from kLineCategoryShift up.
  EngineMove move;
  // The threat-relevance byte of the move (ClassifyThreatMove).
  int threatRelevance;
  // The weights of the pieces the mover's side has captured along the line
  // so far, this move included.
  int captureSum;
};

extern LineRecord SearchLine[kLinePlies];

constexpr int16_t kLineInCheck = 1;      // the side to move was in check at the node
constexpr int16_t kLineQuietDragon = 2;  // a promoted rook moving without capture
constexpr int16_t kLineFromHash = 4;     // the hash move or the internal deepening list
constexpr int kLineCategoryShift = 3;

constexpr int LineCategory(const EngineMove& m) { return m.value >> kLineCategoryShift; }
