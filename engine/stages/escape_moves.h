#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Moves that take one threatened piece of the side to move out of danger, to
// squares the enemy does not attack or where the side can answer the attack.
// Records are not linked; promoting moves are written without their
// unpromoted twin.
//
// In first-safe mode a generator stops at the first move to a square the
// enemy does not attack (a rook's or bishop's line stops, or the whole call
// returns, as each kind says). The excluded square (file 0 for none) takes no
// move of a rook, bishop, silver, gold-like piece or king.

// The side's piece on (x, y); 0 for an empty square or an enemy piece.
// `depth` is the remaining search depth. Writes at most 20 records.
int GenEscapeMoves(const EnginePosition& pos, int x, int y, int depth, int firstSafe, int excludedX, int excludedY,
                   std::span<EngineMove> area);

// The side's unpromoted bishop on (x, y), attacked along a diagonal from
// (attackerX, attackerY), steps onto its other diagonal. Writes at most 8.
int GenDiagonalEscapeMoves(const EnginePosition& pos, int x, int y, int attackerX, int attackerY, int firstSafe,
                           std::span<EngineMove> area);
