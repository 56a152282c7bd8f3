#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Answers to what the opponent threatens if the side to move does nothing:
// the first moves of the variation the search found after the side's pass.
struct ThreatList {
  int count;            // 1 to 3
  PackedMove moves[3];  // threat 1, the side's reply to it, threat 2; a pass is kNoMove
};

// Escapes of the threatened piece, new defenders of the threatened square
// and, near the root, line support, blocking drops and interpositions; for a
// second threat that captures, moves of the pieces the captured one
// protects; and the side's own stored reply. Each move once, in no
// particular order. `ply` and `nominalDepth` are the node's.
int GenRefuteMoves(const EnginePosition& pos, const ThreatList& threats, int ply, int nominalDepth,
                   std::span<EngineMove> area);

// Moves of the side's rooks and bishops onto the lines along which its
// pieces (not knights, not the king) defend (x, y), so that the defence
// stays when the line is cut.
int GenLineSupportMoves(const EnginePosition& pos, int x, int y, std::span<EngineMove> area);

// Every move of each of the side's pieces that a piece of the kind on (x, y)
// would protect from there (rooks, bishops, golds and gold-like pieces,
// silvers and knights; nothing for other kinds).
int GenAttackedPieceMoves(const EnginePosition& pos, int x, int y, std::span<EngineMove> area);
