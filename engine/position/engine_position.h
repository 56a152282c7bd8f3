#pragma once

#include <cstdint>

#include "engine/position/piece_code.h"

// The engine's own position, built for speed: every piece has a fixed number
// with its square and code, the board holds piece numbers inside a border of
// wall pieces, and every square lists, per side, the pieces that attack it.
// Make and unmake keep all of it up to date; nothing is recomputed per node.

constexpr int kMaxAttackers = 18;  // per side and square: the design limit

// A piece in hand is {0, 0, base kind}: the drop gives it its owner.
struct PieceEntry {
  int8_t x;  // file 1-9 on the board, 0 in a hand, -1 not in the game
  int8_t y;
  uint8_t code;
};

// The attackers of one square per side, cheapest first: slots [0, direct) are
// the direct attackers, [direct, total) the x-ray attackers behind them.
// Slots from total on are kept 0.
struct AttackRecord {
  int8_t direct[2];
  int8_t total[2];
  int8_t slots[2][kMaxAttackers];
};

struct TokinList {
  int8_t count;
  int8_t pieces[36];
};

struct EnginePosition {
  int8_t teban;
  PieceEntry koma[kPieceSlots];
  int8_t mochigoma[2][8];  // by base kind 1-7
  int8_t PawnFile[2][10];  // by file 1-9: rank of the side's unpromoted pawn, 0 none
  // Numbers of the pieces in hand; the slots of base kind k start at
  // KindFirstPiece[k] and are shared by both sides. Slots above the top are 0.
  int8_t HandStack[40];
  AttackRecord attacks[9][9];  // [x - 1][y - 1]
  int8_t ban[11][11];          // [x][y], 40 empty, 41-80 border
  int8_t nonPawnInHand[2];     // pieces in hand of base kinds 1-6
  TokinList tokins[2];
};

constexpr bool OnBoard(int x, int y) { return x >= 1 && x <= 9 && y >= 1 && y <= 9; }

// The piece number on any cell, however far off the board: a wall outside.
inline int CellAt(const EnginePosition& pos, int x, int y) {
  return (x >= 0 && x <= 10 && y >= 0 && y <= 10) ? pos.ban[x][y] : kFirstWall;
}

inline const AttackRecord& AttacksAt(const EnginePosition& pos, int x, int y) { return pos.attacks[x - 1][y - 1]; }
inline AttackRecord& AttacksAt(EnginePosition& pos, int x, int y) { return pos.attacks[x - 1][y - 1]; }

// Piece numbers interchangeable within a kind: the next drop of kind k uses the top.
inline int HandStackTop(const EnginePosition& pos, int kind) {
  return KindFirstPiece[kind] + pos.mochigoma[0][kind] + pos.mochigoma[1][kind] - 1;
}

// True when the side's king stands on the board with an opponent direct
// attacker. A side without a king (mate problems) is never in check.
inline bool KingInCheck(const EnginePosition& pos, int side) {
  const PieceEntry& king = pos.koma[side];
  return king.x >= 1 && AttacksAt(pos, king.x, king.y).direct[1 - side] > 0;
}

// The even-game position, sente to move.
void InitPosition(EnginePosition& pos);
// Rebuilds of the derived tables after a position was composed, in this order.
void InitPawnFiles(EnginePosition& pos);
void InitHandStacks(EnginePosition& pos);
void InitAttacks(EnginePosition& pos);

// Adds one piece's attacks without counting changes.
void AddPieceAttacks(EnginePosition& pos, int piece);
// List insertions; `count` adds the change to the current ply's counters.
void InsertDirectAttacker(EnginePosition& pos, int side, int x, int y, int piece, bool count);
void InsertXrayAttacker(EnginePosition& pos, int side, int x, int y, int piece, bool count);
