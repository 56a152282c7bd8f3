#include "engine/stages/escape_moves.h"

#include <cstdlib>

#include "engine/position/move_records.h"
#include "engine/position/move_tables.h"
#include "engine/position/move_writer.h"
#include "engine/position/ray_steps.h"
#include "engine/stages/stage_terms.h"

namespace {

// Rook-kind and bishop-kind movers accept a square whose first enemy attacker
// is a major or a gold or silver; step movers one whose attacker is no pawn.
constexpr int kLineLimit = 14;
constexpr int kStepLimit = 22;

enum class Axis { kNone, kRank, kFile };

class Escape {
 public:
  Escape(const EnginePosition& pos, int x, int y, int depth, bool firstSafe, int excludedX, int excludedY,
         std::span<EngineMove> area)
      : pos_(pos), side_(pos.teban), piece_(pos.ban[x][y]), x_(x), y_(y), depth_(depth), firstSafe_(firstSafe),
        excludedX_(excludedX), excludedY_(excludedY), out_(area) {}

  int Generate() {
    if (piece_ >= kPieceCount || !IsOwnedBy(pos_.koma[piece_].code, side_)) return 0;
    switch (KindOf(pos_.koma[piece_].code)) {
      case HI:
      case RY: Rook(); break;
      case KA:
      case UM: Bishop(); break;
      case KE: Knight(); break;
      case KY: Lance(); break;
      case FU: Pawn(); break;
      case GI: Silver(); break;
      default: GoldPattern(); break;
    }
    return out_.Count();
  }

  int Diagonal(int attackerX, int attackerY) {
    const int sx = Sign(attackerX - x_), sy = Sign(attackerY - y_);
    if (sx == 0 || std::abs(attackerX - x_) != std::abs(attackerY - y_) || !PieceIs(pos_, side_, KA, x_, y_)) return 0;
    // The crossing diagonal runs (sx, -sy) one way and (-sx, sy) the other.
    const int fwd = Forward(side_);
    const int forwardDx = -sy == fwd ? sx : -sx;
    for (const RayStep& d : {RayStep{forwardDx, fwd}, RayStep{-forwardDx, -fwd}}) {
      for (int x = x_ + d.dx, y = y_ + d.dy; EmptyAt(pos_, x, y); x += d.dx, y += d.dy) {
        if (TotalCount(pos_, side_, x, y) == 1 && DirectCount(pos_, side_ ^ 1, x, y) > 0) continue;
        if (EnemysPawnAhead(x, y)) continue;
        if (Write(x, y, MayPromote(side_, Code(), y_, y))) return out_.Count();
      }
    }
    return out_.Count();
  }

 private:
  uint8_t Code() const { return pos_.koma[piece_].code; }
  bool Excluded(int x, int y) const { return excludedX_ != 0 && x == excludedX_ && y == excludedY_; }
  bool EnemysPawnAhead(int x, int y) const {
    const int ahead = y + Forward(side_);
    return EnemyAt(pos_, side_, x, ahead) && KindOf(CodeAt(pos_, x, ahead)) == FU;
  }
  // Writes the move; true when first-safe mode stops here.
  bool Write(int x, int y, bool promote) {
    out_.Add(BoardMoveRecord(pos_, piece_, x, y, promote ? 1 : 0, 0));
    return firstSafe_ && SafeFor(pos_, side_, x, y);
  }
  bool EnterableStep(int x, int y, int limit) const {
    return OnBoard(x, y) && !Excluded(x, y) && !OwnAt(pos_, side_, x, y) && AcceptableFor(pos_, side_, x, y, limit);
  }
  bool PromotesAsLine(int kind, int toY) const { return KindOf(Code()) == kind && MayPromote(side_, Code(), y_, toY); }

  // The line along which the enemy attacks the rook, by its first attacker
  // that attacks along a line: moving along that line cannot escape.
  Axis AttackAxis() const {
    const AttackRecord& r = AttacksAt(pos_, x_, y_);
    for (int i = 0; i < r.direct[side_ ^ 1]; ++i) {
      const PieceEntry& a = pos_.koma[r.slots[side_ ^ 1][i]];
      const int kind = KindOf(a.code);
      if (kind == KY) return Axis::kFile;
      if (kind == HI || kind == RY) {
        if (a.y == y_) return Axis::kRank;
        if (a.x == x_) return Axis::kFile;
      }
    }
    return Axis::kNone;
  }

  void Rook() {
    const Axis axis = AttackAxis();
    if (firstSafe_ && FirstSafeRookMove(axis)) return;
    for (const RayStep& d : kOrthogonalRays) {
      if ((axis == Axis::kRank && d.dy == 0) || (axis == Axis::kFile && d.dx == 0)) continue;
      for (int x = x_ + d.dx, y = y_ + d.dy; EmptyAt(pos_, x, y); x += d.dx, y += d.dy) {
        if (Excluded(x, y) || !AcceptableFor(pos_, side_, x, y, kLineLimit)) continue;
        if (Write(x, y, PromotesAsLine(HI, y))) break;
      }
    }
    if (KindOf(Code()) == RY) ExtraSteps(kDiagonalRays);
  }

  // A quick safe square: along the rank (left first), else as far back on the
  // file as possible. A rook outside the zone keeps off a square that has the
  // own pawn as its first piece behind it, where the rook would block nothing.
  bool FirstSafeRookMove(Axis axis) {
    const bool promoteInZone = KindOf(Code()) == HI && InPromotionZone(side_, y_);
    if (axis != Axis::kRank) {
      for (const int dx : {-1, 1}) {
        for (int x = x_ + dx; EmptyAt(pos_, x, y_); x += dx) {
          if (Excluded(x, y_) || !SafeFor(pos_, side_, x, y_) || OwnPawnFirstBehind(x, y_)) continue;
          Write(x, y_, promoteInZone);
          return true;
        }
      }
    }
    if (axis != Axis::kFile) {
      const int back = -Forward(side_);
      int farthest = y_;
      while (EmptyAt(pos_, x_, farthest + back)) farthest += back;
      for (int y = farthest; y != y_; y -= back) {
        if (Excluded(x_, y) || !SafeFor(pos_, side_, x_, y)) continue;
        Write(x_, y, promoteInZone);
        return true;
      }
    }
    return false;
  }

  bool OwnPawnFirstBehind(int x, int y) const {
    if (KindOf(Code()) != HI || InPromotionZone(side_, y_)) return false;
    const int back = -Forward(side_);
    int by = y + back;
    while (EmptyAt(pos_, x, by)) by += back;
    return PieceIs(pos_, side_, FU, x, by);
  }

  void Bishop() {
    const int fwd = Forward(side_);
    const RayStep diagonals[4] = {{-1, -fwd}, {1, -fwd}, {1, fwd}, {-1, fwd}};
    for (const RayStep& d : diagonals) {
      for (int x = x_ + d.dx, y = y_ + d.dy; EmptyAt(pos_, x, y); x += d.dx, y += d.dy) {
        if (Excluded(x, y) || !AcceptableFor(pos_, side_, x, y, kLineLimit)) continue;
        if (Write(x, y, PromotesAsLine(KA, y))) break;
      }
    }
    if (KindOf(Code()) == UM) ExtraSteps(kOrthogonalRays);
  }

  // The dragon's and horse's single steps, captures allowed.
  void ExtraSteps(const RayStep (&steps)[4]) {
    for (const RayStep& s : steps) {
      const int x = x_ + s.dx, y = y_ + s.dy;
      if (EnterableStep(x, y, kLineLimit) && Write(x, y, false)) return;
    }
  }

  // Knights, lances and pawns cannot go back, so they ignore the excluded
  // square; a square the side covers twice is good enough for them.
  bool CoveredOrSafe(int x, int y) const { return TotalCount(pos_, side_, x, y) > 1 || SafeFor(pos_, side_, x, y); }

  void Knight() {
    const int y = y_ + 2 * Forward(side_);
    for (const int x : {x_ - 1, x_ + 1}) {
      if (!OnBoard(x, y) || OwnAt(pos_, side_, x, y) || !CoveredOrSafe(x, y)) continue;
      if (Write(x, y, InPromotionZone(side_, y))) return;
    }
  }

  // With little depth left a lance does not stop on an empty square outside
  // the zone that only it covers.
  void Lance() {
    for (int step = 1; step <= 2; ++step) {
      const int y = y_ + step * Forward(side_);
      const bool empty = EmptyAt(pos_, x_, y);
      if (depth_ <= 3 && empty && !InPromotionZone(side_, y) && DirectCount(pos_, side_, x_, y) == 1) continue;
      if (!OwnAt(pos_, side_, x_, y) && CoveredOrSafe(x_, y)) Write(x_, y, InPromotionZone(side_, y));
      if (!empty) return;
    }
  }

  void Pawn() {
    const int y = y_ + Forward(side_);
    if (EmptyAt(pos_, x_, y) && !InPromotionZone(side_, y) && CoveredOrSafe(x_, y)) Write(x_, y, false);
  }

  void Silver() {
    const KindSteps& steps = StepTable[GI];
    for (int i = 0; i < steps.count; ++i) {
      const int x = x_ + steps.vectors[i].file;
      const int y = y_ + ForwardToBoard(side_, steps.vectors[i].forward);
      if (EnterableStep(x, y, kStepLimit) && Write(x, y, MayPromote(side_, Code(), y_, y))) return;
    }
  }

  // Back first, then sideways (toward file 9 first on ranks 1-4, toward file
  // 1 first on ranks 5-9), then forward and the forward diagonals in the same
  // order of sides.
  void GoldPattern() {
    const int fwd = Forward(side_);
    const int first = y_ <= 4 ? 1 : -1;
    const RayStep steps[6] = {{0, -fwd}, {first, 0}, {-first, 0}, {0, fwd}, {first, fwd}, {-first, fwd}};
    for (const RayStep& s : steps) {
      const int x = x_ + s.dx, y = y_ + s.dy;
      if (EnterableStep(x, y, kStepLimit) && Write(x, y, false)) return;
    }
  }

  const EnginePosition& pos_;
  const int side_;
  const int piece_;
  const int x_, y_;
  const int depth_;
  const bool firstSafe_;
  const int excludedX_, excludedY_;
  MoveWriter out_;
};

}  // namespace

int GenEscapeMoves(const EnginePosition& pos, int x, int y, int depth, int firstSafe, int excludedX, int excludedY,
                   std::span<EngineMove> area) {
  if (!OnBoard(x, y)) return 0;
  return Escape(pos, x, y, depth, firstSafe != 0, excludedX, excludedY, area).Generate();
}

int GenDiagonalEscapeMoves(const EnginePosition& pos, int x, int y, int attackerX, int attackerY, int firstSafe,
                           std::span<EngineMove> area) {
  if (!OnBoard(x, y)) return 0;
  return Escape(pos, x, y, 0, firstSafe != 0, 0, 0, area).Diagonal(attackerX, attackerY);
}
