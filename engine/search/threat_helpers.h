#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Mate-threat mode: while the opponent is recapturing on the square of the
// side's last move, the search stays with the moves that bear on that
// exchange.

// The threat word of the node being searched; 0 outside mate-threat mode.
// Bits 0-3 from-file, 4-7 from-rank, 8-11 to-file, 12-15 to-rank of the
// opponent's recapture; bits 16-23 the base kind of the piece the side's own
// earlier move had captured there (when not a pawn); bits 24-31 the file of
// that earlier move when it was a pawn move that captured nothing.
extern int ThreatWord;

constexpr int ThreatFromX(int word) { return word & 0xF; }
constexpr int ThreatFromY(int word) { return word >> 4 & 0xF; }
constexpr int ThreatToX(int word) { return word >> 8 & 0xF; }
constexpr int ThreatToY(int word) { return word >> 12 & 0xF; }
constexpr int ThreatCapturedKind(int word) { return word >> 16 & 0xFF; }
constexpr int ThreatPawnFile(int word) { return word >> 24 & 0xFF; }

// 1 when the move of `piece` (for a drop the top of its kind's hand stack) to
// (x, y) bears on the threat, else 0. `line` is the current ply's record of
// the search line, so line[-1] is the opponent's last move; `depth` is the
// remaining depth.
//
// First cut: a drop by the word's own terms (a pawn on the word's file, the
// kind that was captured, a drop onto the recapturing piece's square while a
// pawn, lance or knight stands on the word's target) and a pawn promoting onto
// the square left by a bishop that captured a piece. The tests against the
// squares of the lines the exchange opened come with those lines.
int ThreatRelevantMove(const EnginePosition& pos, const EngineMove* line, int piece, int promote, int drop, int x, int y,
                       int depth);
