// The OFFENSE generator at the last ply before the quiescence search: only
// profitable captures and promotions, contact checks, distant rook and
// bishop drops that also attack something, and line checks.
#include <cstdlib>

#include "engine/position/move_tables.h"
#include "engine/position/promotion_rules.h"
#include "engine/stages/offense_context.h"

namespace {

// Indexed by game phase and compared strictly: in phases 0 and 1 a capture valued at -99 passes
// and one at -100 does not, while phase 2 asks for more than 150.
constexpr int kFrontierCaptureThreshold[3] = {-100, -100, 150};
constexpr int kBestSquareFloor = -300;
// Inclusive limit: a contact check that loses exactly 50 in the exchange is still written.
constexpr int kContactFloor = -50;
constexpr int kDropRisk = 50;

// King neighbours as (file change, steps forward).
constexpr RayStep kKingVectors[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

class Frontier {
 public:
  explicit Frontier(OffenseContext& c) : c_(c), threshold_(kFrontierCaptureThreshold[c.phase]) {}

  // Captures and promotions come first because they write without looking for duplicates, while
  // the contact and line checks use MoveOnce and skip what is already in the area. Everything
  // after the king test measures from (ex, ey), which is (0, 0) when the enemy king is off the
  // board.
  void Generate() {
    for (int n = 0; n < kPieceCount; ++n) CapturesAndPromotions(n);
    if (!c_.HasEnemyKing()) return;
    ContactChecks();
    if (Holds(HI)) DistantDrops(HI, kOrthogonalRays);
    if (Holds(KA)) DistantDrops(KA, kDiagonalRays);
    for (int n = KindFirstPiece[HI]; n < KindFirstPiece[HI] + 2; ++n) {
      if (Own(n)) LineChecks(n, true);
    }
    for (int n = KindFirstPiece[KA]; n < KindFirstPiece[KA] + 2; ++n) {
      if (Own(n)) LineChecks(n, false);
    }
  }

 private:
  const PieceEntry& P(int n) const { return c_.pos.koma[n]; }
  bool Holds(int kind) const { return c_.pos.mochigoma[c_.side][kind] > 0; }
  bool Own(int n) const { return OnBoard(P(n).x, P(n).y) && IsOwnedBy(P(n).code, c_.side); }
  bool Profitable(int n, int x, int y) const { return c_.Exchange(n, x, y) > threshold_; }

  // One pass over the piece numbers serves both purposes: an enemy piece is a target to capture,
  // an own piece a candidate for promotion on an empty square.
  void CapturesAndPromotions(int n) {
    const PieceEntry& p = P(n);
    if (!OnBoard(p.x, p.y)) return;
    if (IsOwnedBy(p.code, c_.enemy)) return Captures(p.x, p.y);
    const int kind = KindOf(p.code);
    if (kind == HI && !c_.InZone(p.y)) RookPromotion(n);
    if (kind == KA) c_.InZone(p.y) ? BishopInTheZone(n) : BishopPromotions(n);
    if (kind == KE) KnightPromotions(n);
    if (kind == KY) LancePromotion(n);
    if (kind == FU) PawnPromotion(n);
  }

  void Captures(int x, int y) {
    const AttackRecord& r = AttacksAt(c_.pos, x, y);
    for (int i = 0; i < r.direct[c_.side]; ++i) {
      const int a = r.slots[c_.side][i];
      // A capture is written promoted wherever that is allowed, with no unpromoted alternative
      // beside it.
      const int promote = MayPromote(c_.side, P(a).code, P(a).y, y) ? 1 : 0;
      if (KindOf(P(a).code) == KY && c_.LanceAnswered(x, y)) continue;
      if (c_.Gain(a, x, y, promote) > threshold_) c_.Move(a, x, y, promote);
    }
  }

  // From the first piece ahead back toward the rook, inside the zone, to the
  // first square the enemy does not reach.
  void RookPromotion(int n) {
    const PieceEntry& p = P(n);
    const int f = c_.F();
    int x = p.x, y = p.y;
    c_.FirstOnRay(x, y, {0, f});
    // No exchange is computed here, since the chosen square must be out of the enemy's reach. With
    // forward as -1, a first piece on rank 1 and the enemy reaching ranks 1 and 2, the walk goes
    // 1, 2, 3 and the rook promotes on 3. If 3 is reached too, the walk leaves the zone and
    // nothing is written.
    for (;; y -= f) {
      if (!c_.InZone(y)) return;
      if (!c_.Own(x, y) && c_.EnemyTotal(x, y) == 0) break;
    }
    if (c_.Empty(x, y)) c_.Move(n, x, y, 1);
  }

  void BishopPromotions(int n) {
    const PieceEntry& p = P(n);
    for (const RayStep& d : c_.Rays(kDiagonalRays)) {
      // A bishop outside the zone can enter it only along its forward diagonals.
      if (d.dy != c_.F()) continue;
      int x = p.x, y = p.y;
      c_.FirstOnRay(x, y, d);
      for (; c_.InZone(y); x -= d.dx, y -= d.dy) {
        // The walk comes back from the first piece, so the deepest profitable square wins. When
        // that square holds an enemy piece the ray ends without a move, because Captures deals
        // with it.
        if (!OnBoard(x, y) || c_.Own(x, y) || !Profitable(n, x, y)) continue;
        if (c_.Empty(x, y)) c_.Move(n, x, y, 1);
        break;
      }
    }
  }

  // The best square of the bishop's lines, promoting there when it is empty.
  void BishopInTheZone(int n) {
    const PieceEntry& p = P(n);
    // A best file of 0 means no square was worth more than the floor. Occupied squares compete as
    // well: if a capture is worth 400 and the best empty square 0, the capture wins and no quiet
    // promotion is written.
    int best = kBestSquareFloor, bestX = 0, bestY = 0;
    for (const RayStep& d : c_.Rays(kDiagonalRays)) {
      for (int x = p.x + d.dx, y = p.y + d.dy; !c_.Own(x, y); x += d.dx, y += d.dy) {
        const int value = c_.Exchange(n, x, y);
        if (value > best) best = value, bestX = x, bestY = y;
        if (!c_.Empty(x, y)) break;
      }
    }
    if (bestX != 0 && c_.Empty(bestX, bestY)) c_.Move(n, bestX, bestY, 1);
  }

  void KnightPromotions(int n) {
    const PieceEntry& p = P(n);
    for (const int dx : {1, -1}) {
      const int x = p.x + dx, y = p.y + 2 * c_.F();
      if (OnBoard(x, y) && c_.InZone(y) && c_.Empty(x, y) && Profitable(n, x, y)) c_.Move(n, x, y, 1);
    }
  }

  void LancePromotion(int n) {
    const PieceEntry& p = P(n);
    const int f = c_.F();
    const int zoneEdge = c_.side == 0 ? 3 : 7;
    int y = p.y + f;
    // From outside, the squares before the zone must be empty: a lance of side 0 on rank 6 needs
    // ranks 5 and 4 clear, then tries 3, 2 and 1. A lance already inside starts beyond the edge
    // and would not meet it, hence the condition.
    if (!c_.InZone(p.y)) {
      for (; y != zoneEdge; y += f) {
        if (!c_.Empty(p.x, y)) return;
      }
    }
    for (; c_.Empty(p.x, y); y += f) {
      // The first profitable square ends the search, so a lance gets at most one quiet promotion.
      if (Profitable(n, p.x, y)) return c_.Move(n, p.x, y, 1);
    }
  }

  void PawnPromotion(int n) {
    const PieceEntry& p = P(n);
    const int y = p.y + c_.F();
    if (c_.InZone(y) && c_.Empty(p.x, y) && Profitable(n, p.x, y)) c_.Move(n, p.x, y, 1);
  }

  // The code a piece of `code` moving onto row y would have, promoted where it may.
  uint8_t CodeOn(uint8_t code, int fromY, int y) const {
    return MayPromote(c_.side, code, fromY, y) ? static_cast<uint8_t>(code | kPromotedBit) : code;
  }

  bool AttacksTheKingFrom(uint8_t code, int x, int y) const { return MoveTypeToward(code, c_.ex - x, c_.ey - y) != 0; }

  void ContactChecks() {
    for (const RayStep& v : kKingVectors) {
      const int x = c_.ex + c_.Step(v).dx, y = c_.ey + c_.Step(v).dy;
      // The direct count also guards the drops below: a piece dropped beside the king needs an own
      // piece reaching its square.
      if (!OnBoard(x, y) || c_.Own(x, y) || DirectCount(c_.pos, c_.side, x, y) == 0) continue;
      const AttackRecord& r = AttacksAt(c_.pos, x, y);
      for (int i = 0; i < r.direct[c_.side]; ++i) {
        const int a = r.slots[c_.side][i];
        // The check is tested with the code the piece has after moving, so a piece that may
        // promote is tried only in its promoted form.
        const uint8_t code = CodeOn(P(a).code, P(a).y, y);
        if (AttacksTheKingFrom(code, x, y) && c_.Exchange(a, x, y) >= kContactFloor) {
          c_.MoveOnce(a, x, y, code != P(a).code ? 1 : 0);
        }
      }
      if (c_.Empty(x, y)) ContactDrops(x, y);
    }
  }

  void ContactDrops(int x, int y) {
    for (const int kind : {HI, KA, KI, GI, KE, KY, FU}) {
      if (!CanDropOn(c_.pos, c_.side, kind, x, y)) continue;
      if (!AttacksTheKingFrom(static_cast<uint8_t>(kind | kOwnerBit[c_.side]), x, y)) continue;
      // EnemyTakes works with the cheapest enemy attacker, so the presence of one is tested first.
      // An enemy profit of 50 is tolerated, 51 is not.
      if (c_.EnemyDirect(x, y) && c_.EnemyTakes(kind, x, y) > kDropRisk) continue;
      c_.DropOnce(kind, x, y);
    }
  }

  // A rook or bishop dropped on a line of the king, away from it, that also
  // attacks a loose enemy piece.
  void DistantDrops(int kind, const RayStep (&rays)[4]) {
    for (const RayStep& d : c_.Rays(rays)) {
      // With this neighbour empty and the walk below going outward over empty squares only, the
      // line from the drop to the king is open. Starting two steps out leaves the adjacent squares
      // to ContactDrops, so the plain Drop cannot repeat one of its records.
      if (!c_.Empty(c_.ex + d.dx, c_.ey + d.dy)) continue;
      for (int x = c_.ex + 2 * d.dx, y = c_.ey + 2 * d.dy; c_.Empty(x, y); x += d.dx, y += d.dy) {
        if (c_.EnemyDirect(x, y) && c_.EnemyTakes(kind, x, y) > 0) continue;
        if (AlsoAttacksATarget(kind, rays, d, x, y)) c_.Drop(kind, x, y);
      }
    }
  }

  bool AlsoAttacksATarget(int kind, const RayStep (&rays)[4], RayStep d, int x, int y) const {
    for (const RayStep& e : c_.Rays(rays)) {
      // This ray leads back to the king, who is already attacked and does not count as the second
      // target.
      if (e.dx == -d.dx && e.dy == -d.dy) continue;
      int tx = x, ty = y;
      c_.FirstOnRay(tx, ty, e);
      if (!c_.EnemyPiece(tx, ty)) continue;
      const int target = c_.Kind(tx, ty);
      // The first decisive ray settles the answer: an unpromoted rook accepts a bishop drop and
      // rejects a rook drop, whatever the remaining rays hold.
      if (target == HI) return kind == KA;
      if (kind == KA && target == KA) return false;
      if (target == FU) continue;
      // A target the enemy covers counts only if the own side already reaches it too.
      if (c_.EnemyTotal(tx, ty) != 0 && c_.OwnTotal(tx, ty) == 0) continue;
      const bool away = e.dx == d.dx && e.dy == d.dy;
      if (!away || c_.Blocked(x - d.dx, y - d.dy)) return true;
    }
    return false;
  }

  // Checks along the rook's files and ranks or the bishop's diagonals.
  void LineChecks(int n, bool orthogonal) {
    const PieceEntry& p = P(n);
    const int dx = c_.ex - p.x, dy = c_.ey - p.y;
    const bool inLine = orthogonal ? (dx == 0 || dy == 0) : std::abs(dx) == std::abs(dy);
    // A slider already on the king's line can give a new check along it only by removing what
    // stands between.
    if (inLine) return CaptureTheOnlyBlocker(n, {Sign(dx), Sign(dy)});
    if (orthogonal) {
      // The rook slides along its rank to the king's file and stays |dy| ranks away, so a distance
      // of 1 is left to ContactChecks.
      if (std::abs(dy) >= 2) CheckFrom(n, c_.ex, p.y);
      if (std::abs(dx) >= 2) CheckFrom(n, p.x, c_.ey);
    } else if ((p.x + p.y) % 2 == (c_.ex + c_.ey) % 2) {
      // Equal parity makes the halves exact. Each call takes the crossing of one bishop diagonal
      // with one king diagonal: bishop (8,8) and king (5,1) give (10,6), which CheckFrom rejects
      // as off the board, and (3,3).
      CheckFrom(n, ((p.x + p.y) + (c_.ex - c_.ey)) / 2, ((p.x + p.y) - (c_.ex - c_.ey)) / 2);
      CheckFrom(n, ((c_.ex + c_.ey) + (p.x - p.y)) / 2, ((c_.ex + c_.ey) - (p.x - p.y)) / 2);
    }
  }

  // The one piece between the slider and the king, not next to the king.
  void CaptureTheOnlyBlocker(int n, RayStep d) {
    const PieceEntry& p = P(n);
    int x = p.x, y = p.y;
    c_.FirstOnRay(x, y, d);
    if (x == c_.ex && y == c_.ey) return;
    int kx = x, ky = y;
    c_.FirstOnRay(kx, ky, d);
    // The second piece on the ray must be the king, otherwise taking the first opens nothing. A
    // blocker beside the king belongs to ContactChecks.
    if (kx != c_.ex || ky != c_.ey || Chebyshev(x, y, kx, ky) <= 1 || c_.Own(x, y)) return;
    if (c_.Exchange(n, x, y) >= 0) c_.MoveOnce(n, x, y, MayPromote(c_.side, p.code, p.y, y) ? 1 : 0);
  }

  // The slider moves to (x, y), reached over empty squares, from where the
  // line to the king is open.
  void CheckFrom(int n, int x, int y) {
    const PieceEntry& p = P(n);
    if (!OnBoard(x, y) || c_.Own(x, y) || !Clear(p.x, p.y, x, y) || !Clear(x, y, c_.ex, c_.ey)) return;
    if (c_.Exchange(n, x, y) >= 0) c_.MoveOnce(n, x, y, MayPromote(c_.side, p.code, p.y, y) ? 1 : 0);
  }

  // The squares strictly between two squares of one line are empty.
  bool Clear(int x, int y, int tx, int ty) const {
    // Both squares must share a rank, file or diagonal, or the walk would miss its end.
    const int dx = Sign(tx - x), dy = Sign(ty - y);
    for (x += dx, y += dy; x != tx || y != ty; x += dx, y += dy) {
      if (!c_.Empty(x, y)) return false;
    }
    return true;
  }

  OffenseContext& c_;
  const int threshold_;
};

}  // namespace

void GenOffenseFrontier(OffenseContext& c) { Frontier(c).Generate(); }
