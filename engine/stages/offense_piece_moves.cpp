// The piece moves of the OFFENSE generator: each kind has its own pattern of
// what the piece attacks from its destination.
#include <cstdlib>

#include "engine/position/promotion_rules.h"
#include "engine/stages/offense_context.h"

namespace {

constexpr int kEndgame = 2;

// A gain below floor drops the move at low breadth, strong writes it at any breadth, and fair
// writes it from breadth 3. The tables are indexed by phase: in phase 1 a gold gain of 130 is
// enough at breadth 3, but at breadth 2 the move needs a target to attack.
struct GainLimits {
  int floor;
  int strong;
  int fair;
};
constexpr GainLimits kGoldGainLimits[3] = {{-500, 50, 10}, {-500, 250, 120}, {-500, 300, 160}};
constexpr GainLimits kSilverGainLimits[3] = {{-500, 50, 20}, {-500, 250, 60}, {-500, 300, 160}};

// Vectors as (file change, steps forward).
constexpr RayStep kGoldVectors[6] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};
// The follow-up tables refer to these vectors by position, so reordering them means rewriting the
// tables.
constexpr RayStep kSilverVectors[5] = {{0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

// What a piece attacks from its destination that it did not attack before,
// by the vector it moved along: indices into the gold or silver vectors.
struct FollowUps {
  int count;
  int vectors[5];
};
// A sideways step (1,0) lists 1, 2 and 3. Seen from the old square these reach (2,1), (2,0) and
// (1,-1), which are new; vectors 0 and 5 reach (1,1) and (0,1), attacked before, and 4 points back
// to the origin.
constexpr FollowUps kGoldFollowUps[6] = {{3, {0, 1, 5}}, {4, {0, 1, 2, 5}}, {3, {1, 2, 3}},
                                         {3, {2, 3, 4}}, {3, {3, 4, 5}},    {4, {0, 1, 4, 5}}};
constexpr FollowUps kSilverFollowUps[5] = {
    {5, {0, 1, 2, 3, 4}}, {4, {0, 1, 2, 4}}, {4, {0, 1, 2, 3}}, {4, {0, 2, 3, 4}}, {4, {0, 1, 3, 4}}};
// The row is chosen by the silver vector moved along, but its entries index the gold vectors,
// since the piece attacks as a gold after promoting.
constexpr FollowUps kPromotedSilverFollowUps[5] = {
    {3, {0, 1, 5}}, {5, {0, 1, 2, 3, 5}}, {5, {0, 1, 2, 3, 4}}, {5, {0, 2, 3, 4, 5}}, {5, {0, 1, 3, 4, 5}}};

class PieceMoves {
 public:
  explicit PieceMoves(OffenseContext& c) : c_(c) {}

  void Generate() {
    for (int n = 0; n < kPieceCount; ++n) {
      const PieceEntry& p = c_.pos.koma[n];
      if (!OnBoard(p.x, p.y) || !IsOwnedBy(p.code, c_.side)) continue;
      const int kind = KindOf(p.code);
      // Comparing the base kind sends a promoted rook or bishop to the same method as the
      // unpromoted one, which then tells them apart itself.
      if (BaseKind(kind) == HI) {
        RookMoves(n);
      } else if (BaseKind(kind) == KA) {
        BishopMoves(n);
      } else if (IsGoldLikeKind(kind)) {
        GoldMoves(n);
      } else if (kind == GI) {
        SilverMoves(n);
      } else if (kind == KE) {
        KnightMoves(n);
      } else if (kind == KY) {
        LanceMoves(n);
      } else if (kind == FU) {
        PawnMove(n);
      } else if (kind == OU) {
        KingMoves(n);
      }
    }
  }

 private:
  const PieceEntry& P(int n) const { return c_.pos.koma[n]; }
  bool EnemyPawn(int x, int y) const { return c_.EnemyKind(x, y, FU); }

  // The filter of the sliding pieces: false skips the destination (an own
  // piece also ends the ray, which the caller sees from the board).
  bool PassesSlideFilter(int x, int y) const {
    if (c_.Own(x, y)) return false;
    const bool emptyOrPawn = c_.Empty(x, y) || EnemyPawn(x, y);
    // An empty square or a pawn needs a strict majority: two own against one enemy passes, one
    // against one does not. Captures of anything larger skip this count.
    if (emptyOrPawn && c_.EnemyTotal(x, y) >= c_.OwnTotal(x, y)) return false;
    // An enemy pawn one step further on could take the slider on this empty square.
    return !(c_.Empty(x, y) && EnemyPawn(x, y + c_.F()));
  }

  // The square in front of an own piece is contested evenly: the slider's
  // support would tip it.
  bool EvenAndFree(int x, int y) const {
    // The board test is needed besides the ownership test because the square ahead may lie beyond
    // the edge. An enemy piece on the square is allowed, and zero against zero counts as even.
    return OnBoard(x, y) && !c_.Own(x, y) && c_.EnemyTotal(x, y) == c_.OwnTotal(x, y);
  }

  template <class Visit>
  void EachSlide(int n, const RayStep (&rays)[4], Visit&& visit) {
    const PieceEntry& p = P(n);
    for (const RayStep& d : c_.Rays(rays)) {
      for (int x = p.x + d.dx, y = p.y + d.dy; !c_.Own(x, y); x += d.dx, y += d.dy) {
        // A square that fails the filter is only skipped and the ray goes on behind it; the ray
        // ends at a piece. There is no board test, so the walk relies on Own being true at the
        // edge.
        if (PassesSlideFilter(x, y)) visit(x, y, d);
        if (!c_.Empty(x, y)) break;
      }
    }
  }

  void RookMoves(int n) {
    const PieceEntry& p = P(n);
    const bool dragon = KindOf(p.code) == RY;
    EachSlide(n, kOrthogonalRays, [&](int x, int y, RayStep d) {
      const int naru = !dragon && (c_.InZone(p.y) || c_.InZone(y)) ? 1 : 0;
      // Entering the zone from outside is written at once, as is any capture below. Only quiet
      // moves have to show targets.
      if (naru && !c_.InZone(p.y)) return c_.Move(n, x, y, 1);
      if (!c_.Empty(x, y)) return c_.Move(n, x, y, naru);
      bool weak = false;
      const int targets = RookTargets(n, x, y, d, naru == 1, weak);
      if (targets >= RookTargetsNeeded(weak)) c_.Move(n, x, y, naru);
    });
    if (dragon) DragonSteps(n);
  }

  // Breadth 1 needs two targets; 2 and 3 need one in phase 0 and two later; 4 and 5 need two only
  // when a weak target was seen; from 6 on one is enough.
  int RookTargetsNeeded(bool weak) const {
    if (c_.b == 1) return 2;
    if (c_.b <= 3) return c_.phase == 0 ? 1 : 2;
    if (c_.b <= 5) return weak ? 2 : 1;
    return 1;
  }

  int RookTargets(int n, int x, int y, RayStep move, bool promoting, bool& weak) const {
    const PieceEntry& p = P(n);
    const bool dragon = KindOf(p.code) == RY;
    int count = 0;
    // Swapping the components gives the two rays across the movement: a rook moving (0,1) looks
    // along (1,0) and (-1,0). The line it moves on was already under its attack.
    for (const RayStep& d : {RayStep{move.dy, move.dx}, RayStep{-move.dy, -move.dx}}) {
      int tx = x, ty = y;
      c_.FirstOnRay(tx, ty, d);
      // A dragon already attacked the diagonal neighbours of its old square, so they are not new
      // targets.
      if (dragon && std::abs(tx - p.x) == 1 && std::abs(ty - p.y) == 1) continue;
      const bool forwardRay = d.dx == 0 && d.dy == c_.F();
      if (forwardRay && OnBoard(tx, ty) && c_.Own(tx, ty)) {
        count += OwnSupportTarget(tx, ty) ? 1 : 0;
      } else {
        count += RookEnemyTarget(tx, ty, dragon, weak);
      }
    }
    // A rook that promotes on this move gains the diagonal neighbours just as a dragon has them.
    if (dragon || promoting) {
      for (const RayStep& d : c_.Rays(kDiagonalRays)) {
        if (c_.EnemyPiece(x + d.dx, y + d.dy)) count += RookEnemyTarget(x + d.dx, y + d.dy, dragon, weak);
      }
    }
    return count;
  }

  // An own piece ahead on the file whose next square the slider would tip.
  bool OwnSupportTarget(int x, int y) const {
    const int kind = c_.Kind(x, y), f = c_.F();
    // A lance carries the slider's support along the file, so the contested square is the one of
    // the first piece beyond it, not the next square.
    if (kind == KY) {
      int bx = x, by = y;
      c_.FirstOnRay(bx, by, {0, f});
      return OnBoard(bx, by) && !c_.Own(bx, by) && c_.EnemyTotal(bx, by) == c_.OwnTotal(bx, by);
    }
    if (!(IsGoldLikeKind(kind) || kind == GI || kind == FU)) return false;
    // A pawn seven ranks from the far edge does not count while PawnFaceOff holds on its file.
    if (kind == FU && RanksFromFarEdge(c_.side, y) == 7 && PawnFaceOff(x)) return false;
    return EvenAndFree(x, y + f);
  }

  // An unpromoted pawn of either side on the fifth rank of the file with an
  // unpromoted rook of either side beyond it.
  bool PawnFaceOff(int x) const {
    const int n = c_.Cell(x, 5);
    // Cell values from kPieceCount up are not piece numbers, so they must be ruled out before
    // indexing koma.
    if (n >= kPieceCount || KindOf(c_.pos.koma[n].code) != FU) return false;
    int bx = x, by = 5;
    c_.FirstOnRay(bx, by, {0, c_.F()});
    const int beyond = c_.Cell(bx, by);
    return beyond < kPieceCount && KindOf(c_.pos.koma[beyond].code) == HI;
  }

  int RookEnemyTarget(int x, int y, bool dragon, bool& weak) const {
    if (!c_.EnemyPiece(x, y)) return 0;
    const int kind = c_.Kind(x, y);
    if (BaseKind(kind) == HI || kind == OU) return 1;
    if (kind == FU) {
      // Below breadth 6 a pawn counts only inside the zone, and not for a piece that is already a
      // dragon.
      if (c_.b < 6 && (!c_.InZone(y) || dragon)) return 0;
      return c_.Held(x, y) ? 1 : 0;
    }
    if (BaseKind(kind) == KA) {
      // The mark matters at breadths 4 and 5, where RookTargetsNeeded then asks for a second
      // target.
      if (kind == UM && c_.b < 6 && HorseCanFlee(x, y)) weak = true;
      // From breadth 4 a bishop or horse is a target outright; below that it must be Held.
      return c_.b < 4 && !c_.Held(x, y) ? 0 : 1;
    }
    return c_.Held(x, y) ? 1 : 0;
  }

  // One empty square on its diagonals that the own side does not reach is enough. The horse's
  // one-square orthogonal steps are not examined.
  bool HorseCanFlee(int x, int y) const {
    for (const RayStep& d : c_.Rays(kDiagonalRays)) {
      for (int qx = x + d.dx, qy = y + d.dy; c_.Empty(qx, qy); qx += d.dx, qy += d.dy) {
        if (c_.OwnTotal(qx, qy) == 0) return true;
      }
    }
    return false;
  }

  bool DirectlyAttackedBy(int n, int x, int y) const {
    const AttackRecord& r = AttacksAt(c_.pos, x, y);
    for (int i = 0; i < r.direct[c_.side]; ++i) {
      if (r.slots[c_.side][i] == n) return true;
    }
    return false;
  }

  // The one-square steps a dragon or horse adds to its lines, along `rays`:
  // a capture of more than a pawn at once, of a pawn where the side covers
  // the square more than the enemy does; a step to an empty square the side
  // covers more than the enemy only when `worthIt` says so.
  template <typename WorthIt>
  void PromotedSteps(int n, const RayStep (&rays)[4], WorthIt&& worthIt) {
    const PieceEntry& p = P(n);
    for (const RayStep& d : c_.Rays(rays)) {
      const int x = p.x + d.dx, y = p.y + d.dy;
      if (c_.Own(x, y)) continue;
      const bool emptyOrPawn = c_.Empty(x, y) || EnemyPawn(x, y);
      if (emptyOrPawn && c_.EnemyTotal(x, y) >= c_.OwnTotal(x, y)) continue;
      if (!c_.Empty(x, y) || worthIt(x, y, d)) c_.Move(n, x, y, 0);
    }
  }

  void DragonSteps(int n) {
    const PieceEntry& p = P(n);
    PromotedSteps(n, kDiagonalRays, [&](int x, int y, RayStep d) {
      int count = 0;
      for (const RayStep& e : c_.Rays(kDiagonalRays)) {
        // The reverse of the step is the square the dragon has just left.
        if (e.dx == -d.dx && e.dy == -d.dy) continue;
        const int tx = x + e.dx, ty = y + e.dy;
        if (DragonTarget(tx, ty) && !DirectlyAttackedBy(n, tx, ty)) count += DragonTargetCount(tx, ty);
      }
      for (const RayStep& e : c_.Rays(kOrthogonalRays)) {
        int tx = x, ty = y;
        c_.FirstOnRay(tx, ty, e);
        // Squared distance from the old square: its neighbours give 1 or 2 and were already
        // attacked by the dragon, so a target must be at 3 or more. A piece at offset (1,-2) gives
        // 5 and counts.
        const int far = (tx - p.x) * (tx - p.x) + (ty - p.y) * (ty - p.y);
        if (DragonTarget(tx, ty) && far >= 3) count += DragonTargetCount(tx, ty);
      }
      // Two targets suffice at any breadth, a single one from breadth 3.
      return count >= 2 || (count >= 1 && c_.b >= 3);
    });
  }

  bool DragonTarget(int x, int y) const { return c_.EnemyPiece(x, y) && (c_.Kind(x, y) != FU || c_.b >= 4); }

  int DragonTargetCount(int x, int y) const {
    const int kind = c_.Kind(x, y);
    if (kind == OU) return 1;
    if ((BaseKind(kind) == HI || BaseKind(kind) == KA) && c_.b >= 4) return 1;
    return c_.Held(x, y) ? 1 : 0;
  }

  void BishopMoves(int n) {
    const PieceEntry& p = P(n);
    const bool horse = KindOf(p.code) == UM;
    EachSlide(n, kDiagonalRays, [&](int x, int y, RayStep d) {
      // A bishop that starts or lands in the zone promotes without looking for targets, captures
      // included.
      if (!horse && (c_.InZone(p.y) || c_.InZone(y))) return c_.Move(n, x, y, 1);
      if (!c_.Empty(x, y)) return c_.Move(n, x, y, 0);
      int count = 0;
      // These are the two rays across the movement: after a move along (1,1) they are (1,-1) and
      // (-1,1).
      for (const RayStep& e : {RayStep{d.dx, -d.dy}, RayStep{-d.dx, d.dy}}) {
        int tx = x, ty = y;
        c_.FirstOnRay(tx, ty, e);
        const int score = BishopTarget(n, tx, ty, e);
        // Returning here keeps the destination to one record, however many targets the remaining
        // rays would add.
        if (score < 0) return c_.Move(n, x, y, 0);
        count += score;
      }
      if (horse) {
        for (const RayStep& e : c_.Rays(kOrthogonalRays)) {
          const int score = BishopTarget(n, x + e.dx, y + e.dy, e);
          if (score < 0) return c_.Move(n, x, y, 0);
          count += score;
        }
      }
      if (count >= (c_.b >= 4 ? 1 : 2)) c_.Move(n, x, y, 0);
    });
    if (horse) HorseSteps(n);
  }

  // +1 a target, 0 none, -1 write the move at once.
  int BishopTarget(int n, int x, int y, RayStep ray) const {
    const bool forwardDiagonal = ray.dx != 0 && ray.dy == c_.F();
    // An own gold-like piece or silver diagonally ahead counts when the next square on the same
    // diagonal is evenly contested, because the bishop's support then reaches through it.
    if (forwardDiagonal && OnBoard(x, y) && c_.Own(x, y)) {
      const int kind = c_.Kind(x, y);
      return (IsGoldLikeKind(kind) || kind == GI) && EvenAndFree(x + ray.dx, y + ray.dy) ? 1 : 0;
    }
    if (!c_.EnemyPiece(x, y)) return 0;
    const int kind = c_.Kind(x, y);
    if (BaseKind(kind) == HI || BaseKind(kind) == KA) return -1;
    // Below breadth 4 a pawn inside the zone is ignored; any other pawn must be Held.
    if (kind == FU) return c_.b < 4 && c_.InZone(y) ? 0 : (c_.Held(x, y) ? 1 : 0);
    // A king next to the square the bishop leaves gets the move written at once; a more distant
    // king is an ordinary target.
    if (kind == OU) return Chebyshev(x, y, P(n).x, P(n).y) <= 1 ? -1 : 1;
    return c_.Held(x, y) ? 1 : 0;
  }

  void HorseSteps(int n) {
    PromotedSteps(n, kOrthogonalRays, [&](int x, int y, RayStep) {
      int count = 0;
      bool atOnce = false;
      // Works like BishopTarget with other weights: here only a rook or dragon forces the move, a
      // bishop or horse must be Held, and a king adds one target wherever it stands.
      const auto look = [&](int tx, int ty, RayStep ray) {
        const bool forwardDiagonal = ray.dx != 0 && ray.dy == c_.F();
        if (forwardDiagonal && OnBoard(tx, ty) && c_.Own(tx, ty)) {
          const int kind = c_.Kind(tx, ty);
          count += (IsGoldLikeKind(kind) || kind == GI) && EvenAndFree(tx + ray.dx, ty + ray.dy) ? 1 : 0;
          return;
        }
        if (!c_.EnemyPiece(tx, ty)) return;
        const int kind = c_.Kind(tx, ty);
        if (BaseKind(kind) == HI) {
          atOnce = true;
        } else if (kind == OU) {
          ++count;
        } else if (kind != FU || c_.b >= 4) {
          count += c_.Held(tx, ty) ? 1 : 0;
        }
      };
      for (const RayStep& e : c_.Rays(kOrthogonalRays)) look(x + e.dx, y + e.dy, e);
      for (const RayStep& e : c_.Rays(kDiagonalRays)) {
        int tx = x, ty = y;
        c_.FirstOnRay(tx, ty, e);
        look(tx, ty, e);
      }
      // From breadth 4 one target is enough, below that two are needed unless a rook or dragon is
      // attacked.
      return atOnce || count >= (c_.b >= 4 ? 1 : 2);
    });
  }

  // Gold-like pieces move when the gain is good, or when the new square
  // attacks an enemy piece.
  void GoldMoves(int n) {
    const PieceEntry& p = P(n);
    const GainLimits& limits = kGoldGainLimits[c_.phase];
    for (int v = 0; v < 6; ++v) {
      const RayStep step = c_.Step(kGoldVectors[v]);
      const int x = p.x + step.dx, y = p.y + step.dy;
      if (c_.Own(x, y)) continue;
      const int gain = c_.Gain(n, x, y, 0);
      // From breadth 4 even a heavily losing step goes on to the follow-up test.
      if (c_.b < 4 && gain < limits.floor) continue;
      if (gain >= limits.strong || (gain >= limits.fair && c_.b >= 3)) {
        c_.Move(n, x, y, 0);
        continue;
      }
      // Reached when the gain alone did not decide. Each way of writing the move breaks out, so a
      // step is recorded once even if it attacks several pieces.
      for (int i = 0; i < kGoldFollowUps[v].count; ++i) {
        const RayStep f = c_.Step(kGoldVectors[kGoldFollowUps[v].vectors[i]]);
        const int tx = x + f.dx, ty = y + f.dy;
        if (!c_.EnemyPiece(tx, ty)) continue;
        const int kind = c_.Kind(tx, ty);
        // Below breadth 8 a TO ends the search, and targets later in the list no longer count. The
        // outcome therefore depends on the order of the follow-up table.
        if (kind == TO && c_.b < 8) break;
        if (kind != FU) {
          c_.Move(n, x, y, 0);
          break;
        }
        // An attacked pawn justifies the step only before the endgame phase, from breadth 4 and
        // when Held; otherwise the search moves on to the next vector.
        if (c_.phase != kEndgame && c_.b >= 4 && c_.Held(tx, ty)) {
          c_.Move(n, x, y, 0);
          break;
        }
      }
    }
  }

  void SilverMoves(int n) {
    const PieceEntry& p = P(n);
    const GainLimits& limits = kSilverGainLimits[c_.phase];
    for (int v = 0; v < 5; ++v) {
      const RayStep step = c_.Step(kSilverVectors[v]);
      const int x = p.x + step.dx, y = p.y + step.dy;
      if (c_.Own(x, y)) continue;
      const int promote = MayPromote(c_.side, p.code, p.y, y) ? 1 : 0;
      const int gain = c_.Gain(n, x, y, promote);
      // The floor applies one breadth further than for the gold moves: at breadth 4 a silver step
      // below -500 is still dropped.
      if (c_.b < 5 && gain < limits.floor) continue;
      if (gain >= limits.strong || (gain >= limits.fair && c_.b >= 3)) {
        WriteSilver(n, x, y, step, promote);
      } else if (promote == 0) {
        if (SilverFollowUp(kSilverFollowUps[v], kSilverVectors, x, y, true)) c_.Move(n, x, y, 0);
      } else if (SilverFollowUp(kPromotedSilverFollowUps[v], kGoldVectors, x, y, false)) {
        WriteSilver(n, x, y, step, 1);
      }
    }
  }

  // A promoting silver stays unpromoted as well when a major piece, the king
  // or a gold stands diagonally behind its destination, where only a silver
  // would still attack it.
  void WriteSilver(int n, int x, int y, RayStep step, int promote) {
    c_.Move(n, x, y, promote);
    if (!promote) return;
    // A side 0 silver going from (5,3) to (4,2) looks at (3,3). Its other backward diagonal is the
    // square it came from, so one square is enough to test.
    const int bx = x + step.dx, by = y - c_.F();
    if (!c_.EnemyPiece(bx, by)) return;
    const int kind = c_.Kind(bx, by);
    if (BaseKind(kind) == HI || BaseKind(kind) == KA || kind == OU || kind == KI) c_.Move(n, x, y, 0);
  }

  bool SilverFollowUp(const FollowUps& f, const RayStep* vectors, int x, int y, bool unpromoted) const {
    // Pawns count at any breadth in phase 0, from breadth 4 in phase 1 and not at all in phase 2.
    const bool pawnsCount = c_.phase == 0 || (c_.phase == 1 && c_.b >= 4);
    for (int i = 0; i < f.count; ++i) {
      const RayStep v = c_.Step(vectors[f.vectors[i]]);
      const int tx = x + v.dx, ty = y + v.dy;
      if (!c_.EnemyPiece(tx, ty)) continue;
      if (c_.Kind(tx, ty) != FU) return true;
      if (!pawnsCount) continue;
      const int own = c_.OwnTotal(tx, ty), enemy = c_.EnemyTotal(tx, ty);
      // Staying unpromoted, the silver may be one short in its own half: one own attacker against
      // two enemy ones still passes there, but not for a promoted silver or further forward.
      if (unpromoted ? (own >= enemy || (own + 1 == enemy && c_.InOwnHalf(ty))) : own >= enemy) return true;
    }
    return false;
  }

  void KnightMoves(int n) {
    const PieceEntry& p = P(n);
    for (const int dx : {-1, 1}) {
      const int x = p.x + dx * c_.FileSign(), y = p.y + 2 * c_.F();
      if (c_.Own(x, y)) continue;
      // In the zone the promotion is written whether or not it captures; the branches below only
      // decide whether an unpromoted move is added.
      if (c_.InZone(y)) c_.Move(n, x, y, 1);
      if (c_.EnemyPiece(x, y)) {
        if (CanStandOn(c_.side, p.code, y)) c_.Move(n, x, y, 0);
      } else if (c_.InZone(y)) {
        // From the third rank an unpromoted knight still has a jump to the last one; nearer the
        // edge it has none.
        if (RanksFromFarEdge(c_.side, y) == 3) c_.Move(n, x, y, 0);
      } else if (KnightAttacksFrom(x, y)) {
        c_.Move(n, x, y, 0);
      }
    }
  }

  bool KnightAttacksFrom(int x, int y) const {
    for (const int dx : {-1, 1}) {
      const int tx = x + dx * c_.FileSign(), ty = y + 2 * c_.F();
      if (!c_.EnemyPiece(tx, ty)) {
        if (c_.b == 1) return false;
        continue;
      }
      const int kind = c_.Kind(tx, ty);
      // An enemy knight settles the answer at once: no below breadth 3, at 3 and 4 only if the
      // jumping knight lands outside its own half, yes from 5 on.
      if (kind == KE) return !(c_.b < 3 || (c_.b <= 4 && c_.InOwnHalf(y)));
      if (kind != FU) return true;
      if (c_.Held(tx, ty)) return true;
    }
    return false;
  }

  void LanceMoves(int n) {
    const PieceEntry& p = P(n);
    const int f = c_.F();
    // Quiet squares outside the zone write nothing and are only passed over on the way to a
    // capture or a promotion.
    for (int y = p.y + f; !c_.Own(p.x, y); y += f) {
      const bool capture = !c_.Empty(p.x, y);
      const bool answered = c_.LanceAnswered(p.x, y);
      if (c_.InZone(y)) {
        // An empty square right before an enemy piece gets no promotion, since the next step of
        // the loop captures that piece instead.
        const bool stepsAside = !capture && c_.EnemyPiece(p.x, y + f);
        if (!stepsAside) {
          if (!answered) c_.Move(n, p.x, y, 1);
          if (!OnBoard(p.x, y + f)) break;
        }
      }
      // A capture on the fourth rank from the far edge still has three squares ahead and fits. On
      // the third it fits only if an enemy piece stands two squares on with an empty square
      // between.
      const bool unpromotedFits = OnBoard(p.x, y + 3 * f) || (c_.EnemyPiece(p.x, y + 2 * f) && c_.Empty(p.x, y + f));
      if (capture && unpromotedFits) {
        if (answered) break;
        c_.Move(n, p.x, y, 0);
      }
      if (capture) break;
    }
  }

  void PawnMove(int n) {
    const PieceEntry& p = P(n);
    const int f = c_.F(), x = p.x, y = p.y + f;
    if (c_.Own(x, y)) return;
    const int beyond = c_.Cell(x, y + f);
    const bool pawnBeyond = beyond < kPieceCount && KindOf(c_.pos.koma[beyond].code) == FU;
    // Pushing to the square before another pawn of either side is dropped at breadth 1 in any
    // phase, and at breadth 2 only in the endgame.
    if (c_.b < 3 && c_.Empty(x, y) && pawnBeyond && (c_.phase == kEndgame || c_.b == 1)) return;
    if (!c_.Empty(x, y) || c_.InZone(y)) return c_.Move(n, x, y, c_.InZone(y) ? 1 : 0);
    if (c_.Own(x, y + f)) return;
    if (c_.EnemyPiece(x, y + f)) return c_.Move(n, x, y, 0);
    const int r = RanksFromFarEdge(c_.side, y);
    int bx = p.x, by = p.y;
    c_.FirstOnRay(bx, by, {0, -f});
    const bool lineBehind = c_.OwnKind(bx, by, KY) || c_.OwnKind(bx, by, HI);
    // Two squares beyond the destination is one past the square the pawn will attack; a knight or
    // bishop there in phase 0 lifts the rank and breadth limits below.
    const bool lureTarget =
        c_.phase == 0 && c_.b >= 3 && (c_.EnemyKind(x, y + 2 * f, KE) || c_.EnemyKind(x, y + 2 * f, KA));
    // The breadth needed grows with the distance: 2 on the fourth rank from the far edge, 4 on the
    // fifth, 6 on the sixth. Beyond the fourth an own lance or rook must also be the first piece
    // behind the pawn.
    if (((r > 4 && !lineBehind) || c_.b < 2 * r - 6) && !lureTarget) return;
    c_.Move(n, x, y, 0);
  }

  void KingMoves(int n) {
    const PieceEntry& p = P(n);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const int x = p.x + dx, y = p.y + dy;
        // Squares the enemy reaches are excluded even for captures, so the king does not take a
        // covered piece.
        if ((dx == 0 && dy == 0) || c_.Own(x, y) || c_.EnemyTotal(x, y) != 0) continue;
        if (!c_.Empty(x, y) || NextToAnEnemyPiece(x, y)) c_.Move(n, x, y, 0);
      }
    }
  }

  bool NextToAnEnemyPiece(int x, int y) const {
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if ((dx != 0 || dy != 0) && c_.EnemyPiece(x + dx, y + dy)) return true;
      }
    }
    return false;
  }

  OffenseContext& c_;
};

}  // namespace

void GenOffensePieceMoves(OffenseContext& c) { PieceMoves(c).Generate(); }
