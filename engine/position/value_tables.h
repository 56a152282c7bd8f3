#pragma once

#include <cstdint>

#include "engine/position/engine_position.h"

// What every piece is worth, on the board and in hand, in the engine's one
// score scale (an unpromoted pawn on the board is 78, a king 1,000,000).
// After the opening, gold, silver, knight, lance, pawn and horse are worth
// what their place relative to the two kings makes them.

// 0 opening, 1 middle game, 2 endgame; set once per search by the evaluation.
extern int GamePhase;

// By kind (code & 0x1F); kinds that are no piece are worth 0.
extern const int32_t PieceValue[32];

// HandValue[base kind 1-7][n]: the worth of holding an (n + 1)-th piece of the
// kind; a hand of c pieces is worth the sum of its first c entries.
constexpr int kHandCounts = 18;
extern const int32_t HandValue[8][kHandCounts];

// The king-relative tables: per weight row, rank offset -8..8 (index + 8) and
// file distance 0-8. One pair per phase 1 and 2 (index phase - 1).
constexpr int kWeightRows = 6;  // 0 gold-like, 1 silver, 2 knight, 3 lance, 4 pawn, 5 horse
constexpr int kRankOffsets = 17;
constexpr int kFileDistances = 9;
using KingValueTable = int32_t[kWeightRows][kRankOffsets][kFileDistances];

// Offset d: ranks the piece stands behind its own king (negative: in front).
extern const KingValueTable OwnKingValue[2];
// Offset e: ranks the piece stands beyond the enemy king in its owner's
// forward direction (negative: short of it, on the owner's side).
extern const KingValueTable EnemyKingValue[2];

// By kind: the weight row, -1 for kinds always worth PieceValue (rook,
// bishop, king, dragon).
extern const int8_t WeightRow[32];
// FileClass[king file][piece file], 1-9: selects the Near entry.
extern const int8_t FileClass[10][10];
// By rank or file distance 0-8.
extern const double DistanceFactor[9];
// Near[phase - 1][row][file class]: the share of its own-king value that a
// piece gives up, scaled down with its rank and file distance to the king.
extern const double Near[2][kWeightRows][8];

// The tables the weighted values read during a search: those of its phase,
// with the own-king values per side, since a side's king in its corner widens
// that side's tables (the evaluation's set-up does that).
struct CurrentKingTables {
  const double (*near)[8];
  KingValueTable own[2];
  KingValueTable enemy;
};
extern CurrentKingTables CurrentKingValues;

// Makes the tables of phase 1 or 2 current for both sides.
void SelectKingTables(int phase);

// The two parts of a weighted value in the current tables, for a piece of
// weight row `row` owned by `side` on (x, y): its defence value by its own
// king and its attack value by the enemy king.
int DefenceValue(int row, int side, int x, int y, const PieceEntry& king);
int AttackValue(int row, int side, int x, int y, const PieceEntry& king);

// The worth of a piece of `kind` owned by `side` on (x, y) with the kings on
// the given squares: in phases 1 and 2, for kinds with a weight row, the
// greater of its defence value (by its own king) and its attack value (by the
// enemy king); otherwise PieceValue. A king that is not on the board lends
// no value; with neither king the piece is worth PieceValue.
int WeightedPieceValue(int kind, int side, int x, int y, const PieceEntry& ownKing, const PieceEntry& enemyKing);
// The same with the kings where the position has them.
int WeightedPieceValue(const EnginePosition& pos, int kind, int side, int x, int y);
