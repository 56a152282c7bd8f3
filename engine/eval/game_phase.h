#pragma once

#include "engine/position/engine_position.h"

// How far the game has progressed: srate (0-45) counts pieces in hand,
// pawns in contact or in the enemy camp, and promoted or advanced pieces;
// the game phase (GamePhase, value_tables.h) follows from it once per search.

constexpr int kMaxSrate = 45;

// strategies: the pair chosen for the search, by side; a bishop in hand does
// not count while the side to move plays 角換わり (2) or 中住まい (10).
int CalcSrate(const EnginePosition& pos, const int strategies[2]);

// 0 opening (srate 0-3), 1 middle game (4-11), 2 endgame (12-45).
int PhaseOfSrate(int srate);
