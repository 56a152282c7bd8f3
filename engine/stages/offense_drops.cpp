// The drops of the OFFENSE generator: each kind has its own pattern of what
// the dropped piece would attack.
#include <cstdlib>

#include "engine/position/pawn_drop_mate.h"
#include "engine/position/value_tables.h"
#include "engine/stages/offense_context.h"

namespace {

constexpr int kEndgame = 2;
constexpr int kTooCostly = 600;
constexpr int kHeavyKnightOrLance = 101;
constexpr int kHeavyPawn = 40;

// Gold-like and silver vectors as (file change, steps forward).
constexpr RayStep kGoldVectors[6] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};
// GeneralDrop recognises the backward steps by their indices 2 and 3, so reordering this table
// would change which silver drops it gives up.
constexpr RayStep kSilverVectors[5] = {{0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

bool IsMajor(int kind) { return BaseKind(kind) == HI || BaseKind(kind) == KA; }

// Keeps no state besides the shared context. Every record goes out through the context's Drop, so
// its threat test applies to all of them.
class Drops {
 public:
  explicit Drops(OffenseContext& c) : c_(c) {}

  void Generate() {
    if (Holds(HI)) EachSquare([&](int x, int y) { RookDrop(x, y); });
    if (Holds(KA)) EachSquare([&](int x, int y) { BishopDrop(x, y); });
    for (const int kind : {KI, GI}) {
      if (Holds(kind)) EachSquare([&](int x, int y) { GeneralDrop(kind, x, y); });
    }
    if (Holds(KE)) KnightDrops();
    if (Holds(KY)) LanceDrops();
    if (Holds(FU)) PawnDrops();
  }

 private:
  bool Holds(int kind) const { return c_.pos.mochigoma[c_.side][kind] > 0; }

  // With a breadth of 1 the side does not drop where only the enemy reaches.
  bool Unsupported(int x, int y) const { return c_.b == 1 && c_.OwnTotal(x, y) == 0 && c_.EnemyTotal(x, y) > 0; }

  template <class Try>
  void EachSquare(Try&& tryDrop) {
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        if (c_.Empty(x, y) && !Unsupported(x, y)) tryDrop(x, y);
      }
    }
  }

  // Ranks from the side's back rank toward the enemy, the last `dead` ranks left out.
  template <class Try>
  void EachSquareFromTheBack(int dead, Try&& tryDrop) {
    for (int x = 1; x <= 9; ++x) {
      // r counts ranks from the far edge, so both sides scan alike: with dead = 2 the first player
      // goes from y = 9 down to 3, the second from y = 1 up to 7.
      for (int r = 9; r > dead; --r) {
        const int y = c_.side == 0 ? r : 10 - r;
        if (c_.Empty(x, y) && !Unsupported(x, y)) tryDrop(x, y);
      }
    }
  }

  bool EnemyPawnOn(int x, int y) const { return c_.EnemyKind(x, y, FU); }
  bool NearTheKingFile(int x) const { return c_.HasEnemyKing() && std::abs(x - c_.ex) <= 1; }

  // Walks from (x, y) along d over empty squares: true at the first one the
  // side does not reach at all (a square the enemy piece can flee to).
  bool EscapeAlong(int x, int y, RayStep d) const {
    // Stepping before the first test leaves the start square out, and the walk ends at any piece
    // or the wall, so a flight by capture is not counted.
    for (x += d.dx, y += d.dy; c_.Empty(x, y); x += d.dx, y += d.dy) {
      if (c_.OwnTotal(x, y) == 0) return true;
    }
    return false;
  }

  bool EscapeAcross(int x, int y, RayStep ray) const {
    return EscapeAlong(x, y, {ray.dy, ray.dx}) || EscapeAlong(x, y, {-ray.dy, -ray.dx});
  }

  // The king on a ray from the drop square: adjacent, or the square next to
  // the drop on that ray covered by the enemy, writes at once.
  bool KingCheckIsSolid(int x, int y, RayStep d) const { return c_.Blocked(x + d.dx, y + d.dy); }

  void RookDrop(int x, int y) {
    // Equal counts are enough, even 0 against 0, but an enemy pawn straight ahead, which could
    // take the rook, rules out a held square too.
    if (c_.OwnTotal(x, y) < c_.EnemyTotal(x, y) || EnemyPawnOn(x, y + c_.F())) return;
    if (c_.InZone(y)) return RookDropInTheZone(x, y);
    DropForTargets(HI, x, y, kOrthogonalRays, &Drops::RookRayTarget);
  }

  // Scores the first square on each ray from the drop square (x, y) with
  // `target`: the drop is written at once where one asks for it (-1), else
  // where the rays meet two targets.
  void DropForTargets(int kind, int x, int y, const RayStep (&rays)[4],
                      int (Drops::*target)(int, int, RayStep, int, int) const) {
    int count = 0;
    for (const RayStep& d : c_.Rays(rays)) {
      int tx = x, ty = y;
      c_.FirstOnRay(tx, ty, d);
      const int score = (this->*target)(x, y, d, tx, ty);
      // A negative score returns before the remaining rays are looked at, so the drop is written
      // once. Otherwise scores add up: a held gold on one ray and a held silver on another make 2
      // and write the drop, while either alone makes 1 and does not.
      if (score < 0) return c_.Drop(kind, x, y);
      count += score;
    }
    if (count >= 2) c_.Drop(kind, x, y);
  }

  // +1 for a target, 0 for none, -1 to write the drop at once.
  int RookRayTarget(int x, int y, RayStep d, int tx, int ty) const {
    const bool forwardRay = d.dx == 0 && d.dy == c_.F();
    if (forwardRay && c_.OwnKind(tx, ty, KY)) {
      int bx = tx, by = ty;
      c_.FirstOnRay(bx, by, d);
      return OnBoard(bx, by) && !c_.Own(bx, by) && c_.InZone(by) && c_.Held(bx, by) ? 1 : 0;
    }
    if (forwardRay && c_.OwnKind(tx, ty, FU)) {
      const int fy = ty + c_.F();
      return OnBoard(tx, fy) && c_.InZone(fy) && c_.Held(tx, fy) ? 1 : 0;
    }
    if (!c_.EnemyPiece(tx, ty)) return 0;
    const int kind = c_.Kind(tx, ty);
    if (BaseKind(kind) == HI) {
      // The enemy rook is a target only at breadth 4 or more, outside the endgame phase, and in
      // its own promotion zone. If it has no sideways flight, the drop is written at once.
      if (c_.b < 4 || c_.phase == kEndgame || !InPromotionZone(c_.enemy, ty)) return 0;
      return EscapeAcross(tx, ty, d) ? 1 : -1;
    }
    if (BaseKind(kind) == KA) {
      if (!InPromotionZone(c_.enemy, ty)) return 1;
      return TrappedBishop(x, y, tx, ty, kind == UM);
    }
    if (kind == FU) return c_.InZone(ty) && c_.Held(tx, ty) ? 1 : 0;
    if (kind == OU) return KingCheckIsSolid(x, y, d) ? -1 : 1;
    return c_.Held(tx, ty) ? 1 : 0;
  }

  // A bishop or horse in the enemy's zone that a rook on (x, y) attacks:
  // +1 when it has somewhere to go, -1 (write at once) when it has not.
  int TrappedBishop(int x, int y, int bx, int by, bool horse) const {
    if (horse) {
      for (const RayStep& d : c_.Rays(kOrthogonalRays)) {
        const int nx = bx + d.dx, ny = by + d.dy;
        // The horse could step onto the drop square and take the rook, so the target is worth
        // nothing, unless an earlier step in the ray order already found a flight square.
        if (nx == x && ny == y) return 0;
        if (nx == x || ny == y || !OnBoard(nx, ny)) continue;
        if (!c_.EnemyPiece(nx, ny) && c_.OwnTotal(nx, ny) == 0) return 1;
      }
    }
    for (const RayStep& d : c_.Rays(kDiagonalRays)) {
      if (EscapeAlong(bx, by, d)) return 1;
    }
    return -1;
  }

  void RookDropInTheZone(int x, int y) {
    int points = 0;
    for (const RayStep& d : c_.Rays(kOrthogonalRays)) {
      int tx = x, ty = y;
      c_.FirstOnRay(tx, ty, d);
      if (!c_.EnemyPiece(tx, ty)) continue;
      const int kind = c_.Kind(tx, ty);
      const bool held = c_.Held(tx, ty);
      if (kind == OU) {
        if (KingCheckIsSolid(x, y, d)) return c_.Drop(HI, x, y);
        points += 3;
      } else if (BaseKind(kind) == HI) {
        points += c_.phase == kEndgame ? 0 : 3;
      } else if (BaseKind(kind) == KA) {
        points += 3;
      } else if (kind == KI || kind == GI || kind == NG) {
        points += held ? 3 : 0;
      } else if (kind == FU) {
        points += c_.b >= 5 && held ? 1 : 0;
      } else {
        points += held ? 2 : 0;
      }
    }
    // The neighbouring square on the side away from the enemy king; on the king's own file it is x
    // + 1. Past the board edge lies the wall, which counts as blocked.
    const int sideX = x < c_.ex ? x - 1 : x + 1;
    // A lone held silver gives 3 points: enough from breadth 5, at breadth 2 to 4 only with the
    // neighbouring square blocked, and not at breadth 1. A held knight on another ray makes it 5,
    // which passes at every breadth.
    if (points > 3 || (points == 3 && c_.b >= 5) || (c_.b >= 2 && points > 0 && c_.Blocked(sideX, y))) {
      c_.Drop(HI, x, y);
    }
  }

  void BishopDrop(int x, int y) {
    // The bishop may land where the enemy has more attackers, as long as taking it wins the enemy
    // no more than kTooCostly. The attack test comes first because EnemyTakes works with the
    // enemy's first attacker.
    if (c_.EnemyDirect(x, y) && c_.EnemyTakes(KA, x, y) > kTooCostly) return;
    if (c_.InZone(y)) return BishopDropInTheZone(x, y);
    DropForTargets(KA, x, y, kDiagonalRays, &Drops::BishopRayTarget);
  }

  // An enemy piece worth attacking through an own piece in line.
  bool TargetBehind(int x, int y) const {
    if (!c_.EnemyPiece(x, y)) return false;
    if (c_.Kind(x, y) == FU && !c_.InZone(y)) return false;
    return c_.EnemyTotal(x, y) > 0 && c_.Held(x, y);
  }

  int BishopRayTarget(int x, int y, RayStep d, int tx, int ty) const {
    const bool forwardDiagonal = d.dy == c_.F();
    if (OnBoard(tx, ty) && c_.Own(tx, ty)) {
      const int kind = c_.Kind(tx, ty);
      if (BaseKind(kind) == KA) {
        int bx = tx, by = ty;
        c_.FirstOnRay(bx, by, d);
        return TargetBehind(bx, by) ? 1 : 0;
      }
      if (IsGoldLikeKind(kind) && forwardDiagonal) return TargetBehind(tx + d.dx, ty + d.dy) ? 1 : 0;
      return 0;
    }
    if (!c_.EnemyPiece(tx, ty)) return 0;
    const int kind = c_.Kind(tx, ty);
    if (BaseKind(kind) == HI) return c_.b >= 4 || SkewersTheRook(x, y, d, tx, ty) ? -1 : 1;
    if (BaseKind(kind) == KA) return EscapeAcross(tx, ty, d) ? 1 : -1;
    if (kind == FU) return c_.InZone(ty) && c_.Held(tx, ty) ? 1 : 0;
    if (kind == OU) return KingCheckIsSolid(x, y, d) ? -1 : 1;
    return c_.Held(tx, ty) ? 1 : 0;
  }

  // Behind the drop the square is covered, and beyond the rook stands a
  // second target the bishop wins when the rook steps away.
  bool SkewersTheRook(int x, int y, RayStep d, int rx, int ry) const {
    if (!c_.Blocked(x - d.dx, y - d.dy)) return false;
    int bx = rx, by = ry;
    c_.FirstOnRay(bx, by, d);
    if (!c_.EnemyPiece(bx, by)) return false;
    const int kind = c_.Kind(bx, by);
    if (BaseKind(kind) == HI || kind == OU) return true;
    if (kind == FU || kind == TO) return c_.InZone(by) && c_.Held(bx, by);
    return !IsMajor(kind) && c_.Held(bx, by);
  }

  void BishopDropInTheZone(int x, int y) {
    const bool fewInHand = c_.pos.nonPawnInHand[c_.side] < 3;
    // Breadth 5 or more takes any square that gets here; 3 and 4 do so with fewer than three
    // non-pawn pieces in hand, and 2 also needs a phase other than the endgame. Otherwise two
    // targets are required: rooks and kings count even when not held, bishops and pawns do not
    // count.
    if (c_.b >= 3 && (c_.b >= 5 || fewInHand)) return c_.Drop(KA, x, y);
    if (c_.b == 2 && c_.phase != kEndgame && fewInHand) return c_.Drop(KA, x, y);
    int count = 0;
    for (const RayStep& d : c_.Rays(kDiagonalRays)) {
      int tx = x, ty = y;
      c_.FirstOnRay(tx, ty, d);
      if (!c_.EnemyPiece(tx, ty)) continue;
      const int kind = c_.Kind(tx, ty);
      if (BaseKind(kind) == HI || kind == OU) {
        ++count;
      } else if (BaseKind(kind) != KA && kind != FU && c_.Held(tx, ty)) {
        ++count;
      }
    }
    if (count >= 2) c_.Drop(KA, x, y);
  }

  // Gold and silver drops count what the piece would attack.
  void GeneralDrop(int kind, int x, int y) {
    const int f = c_.F();
    if (EnemyPawnOn(x, y + f) && c_.EnemyTakes(kind, x, y) > kTooCostly) return;
    const bool pawnBehind = c_.OwnKind(x, y - f, FU);
    // Being one short is tolerated: 1 against 2 passes, 1 against 3 does not unless an own pawn
    // stands right behind.
    if (c_.OwnTotal(x, y) + 1 < c_.EnemyTotal(x, y) && !pawnBehind) return;
    if (c_.b < 3 && c_.OwnTotal(x, y) == 0 && c_.EnemyTotal(x, y) > 0) return;
    const RayStep* vectors = kind == KI ? kGoldVectors : kSilverVectors;
    const int n = kind == KI ? 6 : 5;
    int count = 0;
    for (int i = 0; i < n; ++i) {
      const RayStep step = c_.Step(vectors[i]);
      const int tx = x + step.dx, ty = y + step.dy;
      if (!OnBoard(tx, ty)) continue;
      if (c_.EnemyPiece(tx, ty)) {
        const int target = c_.Kind(tx, ty);
        if (target == OU) return c_.Drop(kind, x, y);
        if (target == KE || target == KY) {
          const bool heavy =
              c_.phase != kEndgame || WeightedPieceValue(c_.pos, target, c_.enemy, tx, ty) >= kHeavyKnightOrLance;
          count += c_.Held(tx, ty) && heavy ? 1 : 0;
        } else if (target == NK || target == NY || target == TO) {
          // Giving up below discards targets already counted, so the vector order matters: a king
          // met earlier has already written the drop.
          const bool backward = kind == GI && (i == 2 || i == 3);
          if (c_.b < 5 && !backward) return;  // a promoted minor piece is not worth the drop
          count += c_.EnemyTotal(tx, ty) == 0 ? 1 : 0;
        } else if (target != FU) {
          ++count;
        }
      } else if (c_.b >= 4 && NearTheKingFile(tx) && (ty == c_.ey || ty + f == c_.ey)) {
        // An empty or own square within one file of the king, on its rank or the rank before it,
        // is enough. With the enemy king on (5, 1), a first player's silver on (5, 3) bears on (5,
        // 2) and qualifies.
        return c_.Drop(kind, x, y);
      }
    }
    if (count >= (c_.b == 1 ? 2 : 1)) c_.Drop(kind, x, y);
  }

  void KnightDrops() {
    // A knight jumps two ranks forward, so it could never move from the last two; hence the 2.
    EachSquareFromTheBack(2, [&](int x, int y) { KnightDrop(x, y); });
  }

  void KnightDrop(int x, int y) {
    const int f = c_.F();
    if (EnemyPawnOn(x, y + f) && c_.OwnTotal(x, y + f) == 0) return;
    for (int i = 0; i < 2; ++i) {
      const int tx = x + (i == 0 ? -1 : 1) * c_.FileSign(), ty = y + 2 * f;
      const int verdict = KnightTarget(tx, ty, i == 0);
      if (verdict == kSkip) return;
      if (verdict == kWrite) return c_.Drop(KE, x, y);
    }
  }

  static constexpr int kSkip = -1, kNext = 0, kWrite = 1;

  int KnightTarget(int tx, int ty, bool first) const {
    const int f = c_.F();
    if (!OnBoard(tx, ty)) return c_.b == 1 ? kSkip : kNext;
    if (!c_.EnemyPiece(tx, ty)) {
      return c_.b >= 4 && NearTheKingFile(tx) && ty + f == c_.ey ? kWrite : kNext;
    }
    const int kind = c_.Kind(tx, ty);
    if (kind == KE) return c_.b == 1 ? kSkip : kWrite;
    // At breadth 1 the first target can only rule the drop out or leave the decision to the
    // second; it never writes the drop itself.
    if (kind != FU) return c_.b == 1 && first ? kNext : kWrite;
    if (c_.b == 1) return kSkip;
    if (c_.InZone(ty) && c_.Held(tx, ty)) {
      if (c_.phase != kEndgame || c_.b >= 5) return kWrite;
      return WeightedPieceValue(c_.pos, FU, c_.enemy, tx, ty) > kHeavyPawn ? kWrite : kNext;
    }
    // The pawn shields its king and has one defender more than the side has attackers. The knight
    // evens that: 2 against 3 becomes 3 against 3.
    if (c_.HasEnemyKing() && tx == c_.ex && ty + f == c_.ey && c_.EnemyTotal(tx, ty) == c_.OwnTotal(tx, ty) + 1) {
      return c_.b >= 4 ? kWrite : kNext;
    }
    // Next come the squares a knight would attack after taking the pawn. The board test keeps them
    // at most one rank past the edge, where the wall reads as no enemy piece.
    if (c_.b < 4 || !OnBoard(tx, ty + f)) return kNext;
    int count = 0;
    for (const int dx : {-1, 1}) {
      const int nx = tx + dx, ny = ty + 2 * f;
      if (!c_.EnemyPiece(nx, ny)) continue;
      const int next = c_.Kind(nx, ny);
      if (next == OU) return kWrite;
      if (IsMajor(next) || next == KI || next == GI) ++count;
    }
    return count >= 2 ? kWrite : kNext;
  }

  void LanceDrops() {
    for (int n = 0; n < kPieceCount; ++n) {
      const PieceEntry& p = c_.pos.koma[n];
      if (!OnBoard(p.x, p.y) || RanksFromFarEdge(c_.side, p.y) == 9) continue;
      int start = 0;
      if (IsOwnedBy(p.code, c_.side)) {
        if (KindOf(p.code) != KY) continue;
        int ax = p.x, ay = p.y;
        c_.FirstOnRay(ax, ay, {0, c_.F()});
        if (!c_.EnemyPiece(ax, ay)) continue;
        start = p.y - c_.F();
      } else if (KindOf(p.code) == FU && c_.b >= 4 && c_.InZone(p.y) && c_.Held(p.x, p.y)) {
        // One square stays free between pawn and lance: for the first player, a pawn on rank 3
        // gives a start on rank 5, where another enemy piece would give 4.
        start = p.y - 2 * c_.F();
      } else {
        start = p.y - c_.F();
      }
      LanceDropsFrom(p.x, start);
    }
  }

  // A side may not have two unpromoted pawns on one file, so a pawn in hand is usable only where
  // PawnFile is 0.
  bool PawnDroppable(int x) const { return Holds(FU) && c_.pos.PawnFile[c_.side][x] == 0; }

  void LanceDropsFrom(int x, int y) {
    const int f = c_.F();
    // The second rank is left to the pawn drop, unless that drop would mate.
    if (RanksFromFarEdge(c_.side, y) == 2 && PawnDroppable(x) && !PawnDropWouldMate(c_.pos, x, y)) y -= f;
    for (; c_.Empty(x, y); y -= f) {
      // On an open file without enemy attacks the walk writes one drop, on the back rank, since
      // the wall behind it counts as blocked. Further forward, a square qualifies when the enemy
      // directly attacks the square behind it.
      if (c_.Blocked(x, y - f)) {
        c_.Drop(KY, x, y);
      } else if (c_.b < 4 && PawnDroppable(x) && c_.EnemyDirect(x, y) && DirectCount(c_.pos, c_.side, x, y) == 0) {
        return;
      }
    }
  }

  void PawnDrops() {
    EachSquareFromTheBack(1, [&](int x, int y) {
      if (c_.pos.PawnFile[c_.side][x] == 0) PawnDrop(x, y);
    });
  }

  void PawnDrop(int x, int y) {
    const int f = c_.F(), fy = y + f;
    if (c_.Empty(x, fy)) {
      const bool nearTheKing = c_.b >= 4 && NearTheKingFile(x) && y + 2 * f == c_.ey;
      // A first player's pawn dropped on rank 4 attacks rank 3, the edge of the zone, and is
      // written from breadth 2 on.
      if (nearTheKing || (c_.InZone(fy) && c_.b >= 2)) c_.Drop(FU, x, y);
    } else if (c_.EnemyPiece(x, fy) && (c_.b >= 3 || c_.Kind(x, fy) != FU)) {
      c_.Drop(FU, x, y);
    }
  }

  OffenseContext& c_;
};

}  // namespace

void GenOffenseDrops(OffenseContext& c) { Drops(c).Generate(); }
