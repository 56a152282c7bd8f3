#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// How closely a side's defenders stand around its own king, as a weighted
// sum: golds count most, pawns least, and a piece counts less the further it
// stands from the king, most of all in front of it. After the opening the
// search keeps the sum of both sides per node and charges each side for a sum
// far from the ideal (ProximityCharge).

// ProximityWeight[r + 8][f]: r ranks behind the own king (negative: in
// front), f files away.
extern const double ProximityWeight[17][9];
// By kind (code & 0x1F).
extern const double ProximityPieceWeight[32];

double KingProximitySum(const EnginePosition& pos, int side);

// Updates sums[side] (and, for a capture, the other side's) for a move of
// `side`. A king move re-weighs only the side's golds, against the king's
// square as the position shows it: called after MakeMove they follow the
// king, called before it they stay; every other piece keeps its term.
void UpdateKingProximity(int side, const EnginePosition& pos, const EngineMove& move, double sums[2]);

// What a side pays for its sum: truncate(|sum - 19| x c), c rising from 18.0
// at the ideal 19 to 29.6 more than 10 away.
int ProximityCharge(double sum);
