#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/stages/search_line.h"

// The quiescence search's material moves: captures and promotions whose value
// is strictly above a threshold that grows with the game phase and with how
// far the node lies beyond the nominal depth. Records are not linked.

// [game phase][quiescence depth, capped at 3].
extern const int CaptureThreshold[3][4];
int CaptureThresholdFor(int phase, int quiescenceDepth);

// Captures of enemy pieces (kings excluded), promoting pawn pushes, and one
// safe promotion square per unpromoted rook outside its zone; in piece-number
// order. `line` is the node's line entry for mate-threat mode.
int GenCaptureMoves(const EnginePosition& pos, const LineRecord* line, int quiescenceDepth, std::span<EngineMove> area);

// Used instead of GenCaptureMoves in mate-threat mode: the same kinds of move,
// only on the squares on the last move's change list, in list order.
int GenChangedSquareMoves(const EnginePosition& pos, int quiescenceDepth, std::span<EngineMove> area);
