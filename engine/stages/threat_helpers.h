#pragma once

#include <cstdint>

#include "engine/position/attack_change.h"
#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/stages/search_line.h"

// Following an exchange in progress. When the opponent has just recaptured on
// the square of the side's last move, the node is in threat mode: the threat
// word records the recapture, and the threat-line list of the ply holds the
// squares on the side's lines that its last move opened. Generators and the
// quiescence search then keep only moves that bear on that exchange.

// The word of the node being searched; 0 = no threat mode. Bits 0-3 from-file,
// 4-7 from-rank, 8-11 to-file, 12-15 to-rank of the recapture; 16-23 the base
// kind the side's own move had captured there (not for a pawn); 24-31 the
// file of the side's move when it was a pawn move that captured nothing.
extern int ThreatWord;

constexpr int ThreatFromX(int w) { return w & 0xF; }
constexpr int ThreatFromY(int w) { return (w >> 4) & 0xF; }
constexpr int ThreatToX(int w) { return (w >> 8) & 0xF; }
constexpr int ThreatToY(int w) { return (w >> 12) & 0xF; }
constexpr int ThreatCapturedKind(int w) { return (w >> 16) & 0xFF; }
constexpr int ThreatPawnFile(int w) { return (w >> 24) & 0xFF; }

// The threat-line list lives in the change list of the last move made (the
// records of ply PlyCounter - 1), so the generators that read changed squares
// see the threat squares too.
AttackChangeRecord* ThreatLineHead();
bool IsThreatLineSquare(int x, int y);

// Adds the squares on the lines of the side to move's rooks, bishops and
// lances (dragons along files and ranks, horses along diagonals) that attack
// (x, y), a square the side's piece has just left: from (x, y) outward up to
// the first occupied square, which is added unless it holds the side's piece.
void ThreatSignature(const EnginePosition& pos, int x, int y);

// The word of the side's own previous move `own` answered by the opponent's
// `last`, filling the threat-line list as it goes; 0 when there is no threat.
int ThreatSignaturePly(const EnginePosition& pos, const EngineMove& own, const EngineMove& last);
// The word that `move` would start by recapturing on `record`'s target, by
// the same rules, without touching the list.
int ThreatLineSquares(const EngineMove& record, const EngineMove& move);
// Across the side's pass: `x` the side's move four plies up, `y` the
// opponent's three plies up, `last` the opponent's last move.
int SetThreatWord(const EngineMove& x, const EngineMove& y, const EngineMove& last);

// 1 when the move of `piece` (for a drop the top of its kind's hand stack) to
// (x, y) bears on the threat, else 0. `line` is the current ply's record of
// the search line, so line[-1].move is the opponent's last move (null at the root,
// which is never in threat mode); `depth` is the remaining depth.
int ThreatRelevantMove(const EnginePosition& pos, const LineRecord* line, int piece, int promote, int drop, int x,
                       int y, int depth);
// The same for a piece given by its code (or, dropped, by its kind).
int ThreatRelevantPiece(const EnginePosition& pos, uint8_t code, int promote, int drop, int x, int y);
