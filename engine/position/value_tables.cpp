/*
 * Gives the worth of a piece, either as a plain number per kind or by its place relative to the
 * two kings. GamePhase 0 selects the plain numbers; otherwise WeightedPieceValue takes the better
 * of a piece's value near its own king and near the enemy's. SelectKingTables changes the king
 * tables but not GamePhase, so the two have to be set to match.
 */
#include "engine/position/value_tables.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int GamePhase = 0;

// Indexed by kind: 1 HI .. 8 OU, 17 RY, 18 UM, 20 NG, 21 NK, 22 NY, 23 TO.
const int32_t PieceValue[32] = {
    0, 830,  820,  690, 620, 470, 420, 78,  1000000, 0, 0, 0, 0, 0, 0, 0,
    0, 1200, 1130, 0,   690, 690, 690, 690, 0,       0, 0, 0, 0, 0, 0, 0,
};

// Indexed by base kind and by how many are already held, giving the worth of one more: the first
// pawn brings 91, the second 81, the fourth 20.
const int32_t HandValue[8][kHandCounts] = {
    {},
    {1270, 1140},                                                // HI
    {1090, 890},                                                 // KA
    {765, 750, 740, 730},                                        // KI
    {680, 670, 660, 650},                                        // GI
    {440, 330, 320, 310},                                        // KE
    {400, 300, 290, 285},                                        // KY
    {91, 81, 58, 20, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // FU
};

// Indexed by kind like PieceValue.
const int8_t WeightRow[32] = {
    -1, -1, -1, 0,  1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, 5,  -1, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1,
};

// Row is the king's file, column the piece's file, and the result a column of Near. Classes 4 to 7
// meet the zeros that fill up Near's rows, so they cause no reduction: with the king on file 8, a
// piece on file 7 is class 6 and one on file 9 class 0.
const int8_t FileClass[10][10] = {
    {},
    {0, 3, 7, 6, 5, 4, 3, 2, 1, 0},
    {0, 0, 3, 6, 5, 4, 3, 2, 1, 0},
    {0, 0, 1, 3, 5, 4, 3, 2, 1, 0},
    {0, 0, 1, 2, 3, 4, 3, 2, 1, 0},
    {0, 0, 1, 2, 3, 3, 3, 2, 1, 0},
    {0, 0, 1, 2, 3, 4, 3, 2, 1, 0},
    {0, 0, 1, 2, 3, 4, 5, 3, 1, 0},
    {0, 0, 1, 2, 3, 4, 5, 6, 3, 0},
    {0, 0, 1, 2, 3, 4, 5, 6, 7, 3},
};

const double DistanceFactor[9] = {1.0, 1.0, 0.9, 0.75, 0.5, 0.4, 0.3, 0.24, 0.19};

const double Near[2][kWeightRows][8] = {
    {
        {0.2, 0.12, 0.08, 0.01},
        {0.2, 0.12, 0.08, 0.01},
        {0.05, 0.03, 0.02, 0.0},
        {0.04, 0.02, 0.01, 0.0},
        {0.05, 0.03, 0.02, 0.0},
        {0.05, 0.03, 0.02, 0.01},
    },
    {
        {0.38, 0.28, 0.17, 0.05},
        {0.38, 0.28, 0.17, 0.05},
        {0.09, 0.07, 0.04, 0.01},
        {0.07, 0.05, 0.03, 0.01},
        {0.09, 0.07, 0.04, 0.05},
        {0.09, 0.07, 0.04, 0.01},
    },
};

namespace {

// `phase` must be 1 or 2, as it picks one of two table sets. Both sides start from equal but
// separate copies of the own-king table.
CurrentKingTables KingTablesOf(int phase) {
  CurrentKingTables t;
  t.near = Near[phase - 1];
  for (KingValueTable& own : t.own) std::memcpy(own, OwnKingValue[phase - 1], sizeof own);
  std::memcpy(t.enemy, EnemyKingValue[phase - 1], sizeof t.enemy);
  return t;
}

}  // namespace

// The tables are constant-initialised data, so they are ready before this runs.
CurrentKingTables CurrentKingValues = KingTablesOf(1);

void SelectKingTables(int phase) { CurrentKingValues = KingTablesOf(phase); }

int DefenceValue(int row, int side, int x, int y, const PieceEntry& king) {
  const int files = std::abs(x - king.x);
  const int ranks = y - king.y;
  const int behind = side == 0 ? ranks : -ranks;
  // Side 0 in phase 1, king on (8, 8), row 0 piece on (9, 9): class 0 gives 0.2 and both distance
  // factors are 1.0, so 0.8 of own[0][0][9][1] is kept.
  const double near = CurrentKingValues.near[row][FileClass[king.x][x]];
  const double kept = 1.0 - near * DistanceFactor[std::abs(ranks)] * DistanceFactor[files];
  return static_cast<int>(kept * CurrentKingValues.own[side][row][behind + 8][files]);
}

int AttackValue(int row, int side, int x, int y, const PieceEntry& king) {
  // Positive once the piece has passed the king, seen from its own side; adding 8 turns -8..8 into
  // the index 0..16. For side 0 a piece on rank 3 against a king on rank 1 gives -2, index 6.
  const int beyond = side == 0 ? king.y - y : y - king.y;
  return CurrentKingValues.enemy[row][beyond + 8][std::abs(x - king.x)];
}

int WeightedPieceValue(int kind, int side, int x, int y, const PieceEntry& ownKing, const PieceEntry& enemyKing) {
  const int row = WeightRow[kind & 0x1F];
  const bool hasOwn = OnBoard(ownKing.x, ownKing.y);
  const bool hasEnemy = OnBoard(enemyKing.x, enemyKing.y);
  // Rooks, bishops, promoted rooks and kings have no weight row and keep their plain value. A king
  // off the board must not get further, because its square is used as a table index.
  if (GamePhase == 0 || row < 0 || !(hasOwn || hasEnemy)) return PieceValue[kind & 0x1F];
  if (!hasEnemy) return DefenceValue(row, side, x, y, ownKing);
  if (!hasOwn) return AttackValue(row, side, x, y, enemyKing);
  return std::max(DefenceValue(row, side, x, y, ownKing), AttackValue(row, side, x, y, enemyKing));
}

int WeightedPieceValue(const EnginePosition& pos, int kind, int side, int x, int y) {
  return WeightedPieceValue(kind, side, x, y, pos.koma[side], pos.koma[side ^ 1]);
}
