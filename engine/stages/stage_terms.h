#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/position/promotion_rules.h"
#include "engine/position/static_exchange.h"

// Terms shared by the staged generators of the search. Own and enemy are
// relative to the side to move; squares are board squares; "forward" is the
// mover's (toward rank 1 for the first player).

constexpr int Forward(int side) { return side == 0 ? -1 : 1; }
constexpr int Sign(int v) { return (v > 0) - (v < 0); }
constexpr int Chebyshev(int x1, int y1, int x2, int y2) {
  return std::abs(x1 - x2) > std::abs(y1 - y2) ? std::abs(x1 - x2) : std::abs(y1 - y2);
}

inline uint8_t CodeAt(const EnginePosition& pos, int x, int y) { return pos.koma[CellAt(pos, x, y)].code; }
inline bool EmptyAt(const EnginePosition& pos, int x, int y) { return CellAt(pos, x, y) == kEmptyPiece; }
// Walls carry both owner bits, so they count as own and enemy pieces alike.
inline bool OwnAt(const EnginePosition& pos, int side, int x, int y) { return IsOwnedBy(CodeAt(pos, x, y), side); }
inline bool EnemyAt(const EnginePosition& pos, int side, int x, int y) {
  return CellAt(pos, x, y) < kPieceCount && IsOwnedBy(CodeAt(pos, x, y), side ^ 1);
}
// The side's piece of exactly this kind (promoted bit included) on (x, y).
inline bool PieceIs(const EnginePosition& pos, int side, int kind, int x, int y) {
  return CellAt(pos, x, y) < kPieceCount && CodeAt(pos, x, y) == (kind | kOwnerBit[side]);
}

inline int DirectCount(const EnginePosition& pos, int side, int x, int y) { return AttacksAt(pos, x, y).direct[side]; }
inline int TotalCount(const EnginePosition& pos, int side, int x, int y) { return AttacksAt(pos, x, y).total[side]; }
// The side's cheapest direct attacker of the square; only when it has one.
inline int CheapestAttacker(const EnginePosition& pos, int side, int x, int y) {
  return AttacksAt(pos, x, y).slots[side][0];
}

// A drop the rules allow and the hand holds: no second unpromoted pawn on a
// file, nothing on a rank it could never leave. Pawn-drop mate is not tested.
inline bool CanDropOn(const EnginePosition& pos, int side, int kind, int x, int y) {
  return pos.mochigoma[side][kind] > 0 && (kind != FU || pos.PawnFile[side][x] == 0) &&
         CanStandOn(side, static_cast<uint8_t>(kind), y);
}

// A square the enemy does not attack directly.
inline bool SafeFor(const EnginePosition& pos, int side, int x, int y) { return DirectCount(pos, side ^ 1, x, y) == 0; }

// Safe, or attacked first by an enemy piece numbered below `limit` while the
// side has more than one attacker there. The number decides, not the current
// kind: 14 admits kings, rooks, bishops, golds and silvers, 22 every piece but
// the pawns (promoted ones included).
inline bool AcceptableFor(const EnginePosition& pos, int side, int x, int y, int limit) {
  return SafeFor(pos, side, x, y) || (CheapestAttacker(pos, side ^ 1, x, y) < limit && TotalCount(pos, side, x, y) > 1);
}

// The side's bishop square and its corner: a pawn or interposing drop on the
// bishop square can shut the own bishop in.
constexpr int BishopSquareX(int side) { return side == 0 ? 8 : 2; }
constexpr int BishopCornerX(int side) { return side == 0 ? 9 : 1; }
inline bool ShutsInTheBishop(const EnginePosition& pos, int side, int x, int y, int depth) {
  if (x != BishopSquareX(side) || y != BishopSquareX(side)) return false;
  if (pos.mochigoma[side ^ 1][KA] > 0 && TotalCount(pos, side, x, y) <= 1 && depth <= 2) return true;
  const int corner = BishopCornerX(side);
  return PieceIs(pos, side, KA, corner, corner) && depth <= 5;
}

// What the side wins by moving `attacker` onto (x, y) and the exchange that
// follows; `victim` is the kind there without owner bits (0 empty). Plain
// values in the opening, weighted ones later.
inline int ExchangeValue(const EnginePosition& pos, int side, int victim, int x, int y, int attacker) {
  int gain = 0;
  return SeeForPhase(pos, side, victim, x, y, attacker, gain);
}

// Two records of one move: both passes, or the same squares, promotion, mover
// and captured piece (the from-rank of a drop is not looked at).
inline bool SameStageMove(const EngineMove& a, const EngineMove& b) {
  if (IsPass(a) || IsPass(b)) return IsPass(a) && IsPass(b);
  return a.to_x == b.to_x && a.to_y == b.to_y && a.from_x == b.from_x && (IsDrop(a) || a.from_y == b.from_y) &&
         a.naru == b.naru && a.my_koma == b.my_koma && a.his_koma == b.his_koma;
}

// What the enemy wins by capturing on (x, y), empty or not, starting with its
// cheapest direct attacker (which it must have).
inline int EnemyGainOn(const EnginePosition& pos, int side, int x, int y) {
  return ExchangeValue(pos, side ^ 1, KindOf(CodeAt(pos, x, y)), x, y, CheapestAttacker(pos, side ^ 1, x, y));
}
