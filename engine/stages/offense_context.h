#pragma once

// What the three parts of the OFFENSE generator (drops, piece moves, the
// frontier) share: the position seen from the side to move, the breadth, the
// gains and the threat test through which every record is written.

#include <array>
#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/position/move_writer.h"
#include "engine/position/ray_steps.h"
#include "engine/stages/search_line.h"
#include "engine/stages/stage_terms.h"

class OffenseContext {
 public:
  OffenseContext(const EnginePosition& pos, const LineRecord* line, const EngineMove* previous, int breadth,
                 std::span<EngineMove> area);

  const EnginePosition& pos;
  const int side;
  const int enemy;
  const int b;
  const int phase;
  const int ex, ey;  // the enemy king's square, 0 when it has none
  MoveWriter out;

  int F() const { return Forward(side); }
  int FileSign() const { return side == 0 ? 1 : -1; }
  // The directions in the side's order and sense: the second player walks
  // them turned by 180 degrees, so that a position and its colour-reversed
  // twin are treated alike.
  std::array<RayStep, 4> Rays(const RayStep (&rays)[4]) const {
    std::array<RayStep, 4> turned;
    for (int i = 0; i < 4; ++i) turned[i] = {rays[i].dx * FileSign(), rays[i].dy * FileSign()};
    return turned;
  }
  // A vector (file change, steps forward) of the mover as a board step.
  RayStep Step(RayStep vector) const { return {vector.dx * FileSign(), vector.dy * F()}; }
  int Cell(int x, int y) const { return CellAt(pos, x, y); }
  bool Empty(int x, int y) const { return Cell(x, y) == kEmptyPiece; }
  // Walls carry both owner bits: they are own pieces here, never enemy ones.
  bool Own(int x, int y) const { return IsOwnedBy(pos.koma[Cell(x, y)].code, side); }
  bool EnemyPiece(int x, int y) const {
    const int n = Cell(x, y);
    return n < kPieceCount && IsOwnedBy(pos.koma[n].code, enemy);
  }
  int Kind(int x, int y) const { return KindOf(pos.koma[Cell(x, y)].code); }
  bool EnemyKind(int x, int y, int kind) const { return EnemyPiece(x, y) && Kind(x, y) == kind; }
  bool OwnKind(int x, int y, int kind) const { return OnBoard(x, y) && PieceIs(pos, side, kind, x, y); }
  int OwnTotal(int x, int y) const { return TotalCount(pos, side, x, y); }
  int EnemyTotal(int x, int y) const { return TotalCount(pos, enemy, x, y); }
  bool EnemyDirect(int x, int y) const { return DirectCount(pos, enemy, x, y) > 0; }
  bool Held(int x, int y) const { return OwnTotal(x, y) >= EnemyTotal(x, y); }
  bool InZone(int y) const { return InPromotionZone(side, y); }
  bool InOwnHalf(int y) const { return side == 0 ? y >= 6 : y <= 4; }
  bool HasEnemyKing() const { return ex != 0; }
  // Occupied (the wall included) or attacked directly by the enemy.
  bool Blocked(int x, int y) const { return !Empty(x, y) || (OnBoard(x, y) && EnemyDirect(x, y)); }

  // The first occupied cell from (x, y) along d, as coordinates.
  void FirstOnRay(int& x, int& y, RayStep d) const {
    do x += d.dx, y += d.dy;
    while (Empty(x, y));
  }

  // What the board move of `piece` to (x, y) gains: the exchange when the
  // enemy attacks the square, the material gain otherwise.
  int Gain(int piece, int x, int y, int promote) const;
  // The exchange value for the side of `piece` moving onto (x, y).
  int Exchange(int piece, int x, int y) const;
  // What the enemy wins by taking a piece of `kind` on (x, y) with its first attacker.
  int EnemyTakes(int kind, int x, int y) const;

  // Writes after the threat test of mate-threat mode.
  void Move(int piece, int x, int y, int naru);
  void Drop(int kind, int x, int y);
  // The same, unless an equal record is already in the buffer.
  void MoveOnce(int piece, int x, int y, int naru);
  void DropOnce(int kind, int x, int y);
  // In mate-threat mode a lance that the previous lance move on its file
  // could answer is not used.
  bool LanceAnswered(int file, int rank) const;

 private:
  bool Kept(int piece, uint8_t code, int promote, int drop, int x, int y) const;
  bool Written(int fromX, int fromY, int x, int y, uint8_t koma, int naru) const;

  const LineRecord* line_;
  const EngineMove* previous_;
};

void GenOffenseDrops(OffenseContext& c);
void GenOffensePieceMoves(OffenseContext& c);
void GenOffenseFrontier(OffenseContext& c);
