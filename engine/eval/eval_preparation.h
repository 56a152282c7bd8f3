#pragma once

#include <cstdint>

#include "engine/position/engine_position.h"

// The per-search set-up of the evaluation's tables, after the strategies are
// chosen and the piece-square tables loaded and tuned: the king-relative
// values of the phase, widened for a king in its corner; the king table of
// the side to move capped in front of a well sheltered king in the endgame;
// and each side's table for its attacking silver, shaped by its strategy.

// AttackingSilverTable[side][file][rank], files and ranks 1-9: the worth of
// the side's attacking silver, read in the opening and the middle game (in
// the endgame it keeps what the last earlier search left).
extern int32_t AttackingSilverTable[2][10][10];

// The sources of that table, written for the second player by (file, rank):
// [k][file - 1][rank - 1] with k 0 opening, 1 middle game, 2 opening with
// strategy 7 or 8, 3 middle game with strategy 7 or 8.
extern const int32_t (&AttackingSilverSource)[4][9][9];

// SilverPawnPenalty[side][rank], ranks 1-9.
extern const int32_t SilverPawnPenalty[2][10];

// ShelterWeight[row][file distance 0-2], rows from four ranks in front of
// the king to two behind it; ShelterPieceWeight by kind (code & 0x1F).
extern const double ShelterWeight[7][3];
extern const int ShelterPieceWeight[32];

void PrepareEvalTables(const EnginePosition& pos, int phase, const int strategies[2]);

// Phases 1 and 2: makes the phase's king-relative values current, widens the
// own-king values of a side whose king stands in its corner, and in the
// endgame applies the side to move's king shelter to its king table.
void PrepareKingTables(const EnginePosition& pos, int phase);

// The king shelter of the side to move: own pieces and safe squares around
// the king count for it, squares the opponent attacks against it.
double KingShelterScore(const EnginePosition& pos);

// Sets every entry of the side's attacking-silver table to -30 but those on
// the n ranks nearest its own back rank.
void MarkCastlePenalty(int side, int n);
