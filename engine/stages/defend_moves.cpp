#include "engine/stages/defend_moves.h"

#include <cstdlib>
#include <utility>

#include "engine/position/move_records.h"
#include "engine/position/move_tables.h"
#include "engine/position/move_writer.h"
#include "engine/position/ray_steps.h"
#include "engine/position/value_tables.h"
#include "engine/stages/stage_terms.h"

// Every entry follows one rule: when the piece does not attack the target
// already, the gold-like moves are every gold move after which a gold attacks
// it, the silver moves every such silver move, and the promoting ones every
// silver move after which the promoted silver attacks it.
// clang-format off
const DefenceMoveRow DefenceMoveTable[5][5] = {
  {
    {{1, {{1, 1}}}, {1, {{1, 1}}}, {1, {{1, 1}}}},  // -2, -2
    {{2, {{1, 1}, {1, 0}}}, {}, {1, {{1, 1}}}},  // -2, -1
    {{1, {{1, 0}}}, {2, {{1, 1}, {1, -1}}}, {1, {{1, -1}}}},  // -2, +0
    {{}, {}, {1, {{1, -1}}}},  // -2, +1
    {{}, {1, {{1, -1}}}, {}},  // -2, +2
  },
  {
    {{2, {{0, 1}, {1, 1}}}, {2, {{0, 1}, {1, 1}}}, {2, {{0, 1}, {1, 1}}}},  // -1, -2
    {},  // -1, -1
    {{}, {2, {{0, 1}, {1, -1}}}, {2, {{1, 1}, {1, -1}}}},  // -1, +0
    {{2, {{1, 0}, {0, -1}}}, {}, {}},  // -1, +1
    {{}, {}, {1, {{1, -1}}}},  // -1, +2
  },
  {
    {{3, {{-1, 1}, {0, 1}, {1, 1}}}, {3, {{-1, 1}, {0, 1}, {1, 1}}}, {3, {{-1, 1}, {0, 1}, {1, 1}}}},  // +0, -2
    {},  // +0, -1
    {},  // +0, +0
    {{}, {}, {2, {{1, -1}, {-1, -1}}}},  // +0, +1
    {{1, {{0, -1}}}, {2, {{1, -1}, {-1, -1}}}, {}},  // +0, +2
  },
  {
    {{2, {{0, 1}, {-1, 1}}}, {2, {{0, 1}, {-1, 1}}}, {2, {{0, 1}, {-1, 1}}}},  // +1, -2
    {},  // +1, -1
    {{}, {2, {{0, 1}, {-1, -1}}}, {2, {{-1, 1}, {-1, -1}}}},  // +1, +0
    {{2, {{0, -1}, {-1, 0}}}, {}, {}},  // +1, +1
    {{}, {}, {1, {{-1, -1}}}},  // +1, +2
  },
  {
    {{1, {{-1, 1}}}, {1, {{-1, 1}}}, {1, {{-1, 1}}}},  // +2, -2
    {{2, {{-1, 0}, {-1, 1}}}, {}, {1, {{-1, 1}}}},  // +2, -1
    {{1, {{-1, 0}}}, {2, {{-1, 1}, {-1, -1}}}, {1, {{-1, -1}}}},  // +2, +0
    {{}, {}, {1, {{-1, -1}}}},  // +2, +1
    {{}, {1, {{-1, -1}}}, {}},  // +2, +2
  },
};
// clang-format on

namespace {

constexpr int kLineLimit = 14;
constexpr int kStepLimit = 22;

class Defend {
 public:
  Defend(const EnginePosition& pos, int x, int y, int depth, bool firstSafe, std::span<EngineMove> area)
      : pos_(pos), side_(pos.teban), fwd_(Forward(pos.teban)), x_(x), y_(y), depth_(depth), firstSafe_(firstSafe),
        out_(area) {}

  int Generate() {
    // Each group returns true when first-safe mode ends it.
    if (!(PawnPush() || GoldsAndSilvers() || Rooks() || Bishops() || Knights())) KingSteps();
    FifthRankSupport();
    if (PawnDrop() || LanceDrops() || KnightDrops() || StepDrops(KI) || StepDrops(GI)) return out_.Count();
    BishopDrops();
    RookDrop();
    LineOpening();
    return out_.Count();
  }

 private:
  int BehindY(int y, int steps = 1) const { return y - steps * fwd_; }
  bool EnemysPawnAt(int x, int y) const { return EnemyAt(pos_, side_, x, y) && KindOf(CodeAt(pos_, x, y)) == FU; }

  // Writes a board move; true when first-safe mode ends the board moves.
  bool Move(int piece, int x, int y, bool promote) {
    out_.Add(BoardMoveRecord(pos_, piece, x, y, promote ? 1 : 0, 0));
    return firstSafe_ && SafeFor(pos_, side_, x, y);
  }
  // Writes a drop; true when first-safe mode ends the call.
  bool Drop(int kind, int x, int y) {
    out_.Add(DropRecord(pos_, side_, kind, x, y, 0));
    return firstSafe_;
  }
  bool Enterable(int x, int y, int limit) const {
    return OnBoard(x, y) && !OwnAt(pos_, side_, x, y) && AcceptableFor(pos_, side_, x, y, limit);
  }
  bool EmptyAndAcceptable(int x, int y, int limit) const {
    return EmptyAt(pos_, x, y) && AcceptableFor(pos_, side_, x, y, limit);
  }
  // The cells strictly between (ax, ay) and (bx, by) on one line, and (bx, by)
  // itself when `withEnd`, are empty.
  bool Clear(int ax, int ay, int bx, int by, bool withEnd) const {
    const int dx = Sign(bx - ax), dy = Sign(by - ay);
    for (int x = ax + dx, y = ay + dy;; x += dx, y += dy) {
      if (x == bx && y == by) return !withEnd || EmptyAt(pos_, x, y);
      if (!EmptyAt(pos_, x, y)) return false;
    }
  }
  bool OnDiagonal(int ax, int ay, int bx, int by) const { return std::abs(ax - bx) == std::abs(ay - by); }

  bool PawnPush() {
    const int y = BehindY(y_);
    if (!OnBoard(x_, y) || !EmptyAt(pos_, x_, y) || InPromotionZone(side_, y)) return false;
    if (!PieceIs(pos_, side_, FU, x_, BehindY(y))) return false;
    return Move(pos_.ban[x_][BehindY(y)], x_, y, false);
  }

  bool GoldsAndSilvers() {
    for (int px = x_ - 2; px <= x_ + 2; ++px) {
      for (int py = y_ - 2; py <= y_ + 2; ++py) {
        if (!OnBoard(px, py) || (px == x_ && py == y_) || !OwnAt(pos_, side_, px, py)) continue;
        const int kind = KindOf(CodeAt(pos_, px, py));
        if (kind != GI && !IsGoldLikeKind(kind)) continue;
        const DefenceMoveRow& row = DefenceMoveTable[px - x_ + 2][(py - y_) * fwd_ + 2];
        const int piece = pos_.ban[px][py];
        if (kind == GI) {
          if (TableMoves(piece, row.silverPromoting, true) || TableMoves(piece, row.silver, false)) return true;
        } else if (TableMoves(piece, row.gold, false)) {
          return true;
        }
      }
    }
    return false;
  }

  // A promoting silver move needs the zone at either end.
  bool TableMoves(int piece, const DefenceMoves& moves, bool promoting) {
    const PieceEntry& p = pos_.koma[piece];
    for (int i = 0; i < moves.count; ++i) {
      const int x = p.x + moves.moves[i].file, y = p.y + moves.moves[i].forward * fwd_;
      if (promoting && !MayPromote(side_, p.code, p.y, y)) continue;
      if (Enterable(x, y, kStepLimit) && Move(piece, x, y, promoting)) return true;
    }
    return false;
  }

  // A rook off the target's lines turns onto one of them at a corner of the
  // rectangle it spans with the target.
  bool Rooks() {
    for (int rook = KindFirstPiece[HI]; rook < KindFirstPiece[HI] + KindPieceCount[HI]; ++rook) {
      const PieceEntry& r = pos_.koma[rook];
      if (!OnBoard(r.x, r.y) || !IsOwnedBy(r.code, side_) || r.x == x_ || r.y == y_) continue;
      for (const auto& [cx, cy] : {std::pair{x_, int{r.y}}, std::pair{int{r.x}, y_}}) {
        if (!Clear(r.x, r.y, cx, cy, true) || !Clear(cx, cy, x_, y_, false) ||
            !AcceptableFor(pos_, side_, cx, cy, kLineLimit)) {
          continue;
        }
        if (Move(rook, cx, cy, KindOf(r.code) == HI && MayPromote(side_, r.code, r.y, cy))) return true;
      }
    }
    return false;
  }

  bool Bishops() {
    for (int bishop = KindFirstPiece[KA]; bishop < KindFirstPiece[KA] + KindPieceCount[KA]; ++bishop) {
      const PieceEntry& b = pos_.koma[bishop];
      if (!OnBoard(b.x, b.y) || !IsOwnedBy(b.code, side_)) continue;
      const bool sameColour = (((x_ - y_) - (b.x - b.y)) & 1) == 0;
      if (sameColour && OnDiagonal(b.x, b.y, x_, y_)) {
        if (PushOffTheDiagonal(b)) return true;
      } else if (sameColour) {
        if (BishopOntoTheDiagonals(bishop)) return true;
      } else if (KindOf(b.code) == UM && HorseNextToTheDiagonals(bishop)) {
        return true;
      }
    }
    return false;
  }

  // The own pawn alone between bishop and target steps aside.
  bool PushOffTheDiagonal(const PieceEntry& b) {
    const int dx = Sign(x_ - b.x), dy = Sign(y_ - b.y);
    int pawn = -1;
    for (int x = b.x + dx, y = b.y + dy; x != x_ || y != y_; x += dx, y += dy) {
      if (EmptyAt(pos_, x, y)) continue;
      if (pawn >= 0 || !PieceIs(pos_, side_, FU, x, y)) return false;
      pawn = pos_.ban[x][y];
    }
    if (pawn < 0) return false;
    const PieceEntry& p = pos_.koma[pawn];
    const int y = p.y + fwd_;
    return EmptyAt(pos_, p.x, y) && !InPromotionZone(side_, y) && Move(pawn, p.x, y, false);
  }

  bool BishopOntoTheDiagonals(int bishop) {
    const PieceEntry& b = pos_.koma[bishop];
    const std::pair<int, int> corners[2] = {{(b.x + b.y + x_ - y_) / 2, (b.x + b.y - x_ + y_) / 2},
                                            {(b.x - b.y + x_ + y_) / 2, (x_ + y_ - b.x + b.y) / 2}};
    for (const auto& [cx, cy] : corners) {
      if (!Clear(b.x, b.y, cx, cy, true) || !Clear(cx, cy, x_, y_, false) ||
          !AcceptableFor(pos_, side_, cx, cy, kLineLimit)) {
        continue;
      }
      if (Move(bishop, cx, cy, KindOf(b.code) == KA && MayPromote(side_, b.code, b.y, cy))) return true;
    }
    return false;
  }

  // A horse on a diagonal next to one of the target's: along its diagonal to
  // a square beside the target, or one orthogonal step onto the target's.
  bool HorseNextToTheDiagonals(int horse) {
    const PieceEntry& h = pos_.koma[horse];
    const int d1 = (x_ - y_) - (h.x - h.y), d2 = (x_ + y_) - (h.x + h.y);
    if ((std::abs(d1) != 1 && std::abs(d2) != 1) || std::abs(h.x - x_) + std::abs(h.y - y_) == 1) return false;
    const bool main = std::abs(d1) == 1;
    const int d = main ? d1 : d2;
    const std::pair<int, int> beside[2] = {{x_ - d, y_}, {x_, main ? y_ + d : y_ - d}};
    for (const auto& [sx, sy] : beside) {
      if (Clear(h.x, h.y, sx, sy, true) && AcceptableFor(pos_, side_, sx, sy, kLineLimit) &&
          Move(horse, sx, sy, false)) {
        return true;
      }
    }
    const std::pair<int, int> steps[2] = {{h.x + d, h.y}, {h.x, main ? h.y - d : h.y + d}};
    for (const auto& [sx, sy] : steps) {
      if (EmptyAt(pos_, sx, sy) && Clear(sx, sy, x_, y_, false) && AcceptableFor(pos_, side_, sx, sy, kLineLimit) &&
          Move(horse, sx, sy, false)) {
        return true;
      }
    }
    return false;
  }

  bool Knights() {
    const int k = BehindY(y_, 4), r = BehindY(y_, 2);
    if (k < 1 || k > 9) return false;
    const std::pair<int, int> jumps[4] = {{x_ - 2, x_ - 1}, {x_ + 2, x_ + 1}, {x_, x_ - 1}, {x_, x_ + 1}};
    for (const auto& [from, to] : jumps) {
      if (!PieceIs(pos_, side_, KE, from, k) || !OnBoard(to, r) || !EmptyAt(pos_, to, r)) continue;
      if (EnemysPawnAt(to, r + fwd_)) continue;
      if ((TotalCount(pos_, side_, to, r) > 1 || SafeFor(pos_, side_, to, r)) &&
          Move(pos_.ban[from][k], to, r, false)) {
        return true;
      }
    }
    return false;
  }

  void KingSteps() {
    const PieceEntry& king = pos_.koma[side_];
    if (!OnBoard(king.x, king.y) || Chebyshev(king.x, king.y, x_, y_) != 2) return;
    for (const RayStep& s : kKingSteps) {
      const int x = king.x + s.dx, y = king.y + s.dy;
      if (Chebyshev(x, y, x_, y_) != 1 || !EmptyAt(pos_, x, y) || TotalCount(pos_, side_ ^ 1, x, y) > 0) continue;
      out_.Add(BoardMoveRecord(pos_, side_, x, y, 0, 0));
      if (firstSafe_) return;
    }
  }

  // A fifth-rank pawn facing the enemy's pawn and rook on its file: bring a
  // gold or silver up to the third rank beside it.
  void FifthRankSupport() {
    if (GamePhase > 1 || y_ != 5) return;
    const bool ownPawn =
        PieceIs(pos_, side_, FU, x_, y_) || (EmptyAt(pos_, x_, y_) && PieceIs(pos_, side_, FU, x_, BehindY(y_)));
    if (!ownPawn || !PieceIs(pos_, side_ ^ 1, FU, x_, y_ + fwd_)) return;
    int y = y_ + 2 * fwd_;
    while (EmptyAt(pos_, x_, y)) y += fwd_;
    if (!PieceIs(pos_, side_ ^ 1, HI, x_, y)) return;
    const int third = side_ == 0 ? 7 : 3;
    const int toward = side_ == 0 ? 1 : -1;
    for (const int x : {x_ + toward, x_, x_ - toward}) {
      if (!OnBoard(x, third) || !EmptyAt(pos_, x, third)) continue;
      const AttackRecord& r = AttacksAt(pos_, x, third);
      for (int i = 0; i < r.direct[side_]; ++i) {
        const int piece = r.slots[side_][i];
        const uint8_t code = pos_.koma[piece].code;
        if (code == (KI | kOwnerBit[side_]) || code == (GI | kOwnerBit[side_])) {
          out_.Add(BoardMoveRecord(pos_, piece, x, third, 0, 0));
        }
      }
    }
  }

  bool PawnDrop() {
    const int y = BehindY(y_);
    if (!OnBoard(x_, y) || !EmptyAt(pos_, x_, y) || !CanDropOn(pos_, side_, FU, x_, y)) return false;
    return !ShutsInTheBishop(pos_, side_, x_, y, depth_) && Drop(FU, x_, y);
  }

  // A lance behind the target, where nothing behind it lets the enemy slip in
  // underneath; the first square is the pawn's when a pawn can go there.
  bool LanceDrops() {
    if (pos_.mochigoma[side_][KY] == 0) return false;
    const bool pawnFirst = CanDropOn(pos_, side_, FU, x_, BehindY(y_));
    for (int y = BehindY(y_); EmptyAt(pos_, x_, y); y = BehindY(y)) {
      if (y == BehindY(y_) && pawnFirst) continue;
      const int next = BehindY(y);
      const bool backed = !EmptyAt(pos_, x_, next) || TotalCount(pos_, side_ ^ 1, x_, next) > 0;
      const bool held = DirectCount(pos_, side_, x_, y) > 0 || DirectCount(pos_, side_ ^ 1, x_, y) == 0;
      if (backed && held && Drop(KY, x_, y)) return true;
    }
    return false;
  }

  bool KnightDrops() {
    const int r = BehindY(y_, 2);
    if (pos_.mochigoma[side_][KE] == 0 || r < 1 || r > 9) return false;
    for (const int x : {x_ - 1, x_ + 1}) {
      if (!OnBoard(x, r) || !EmptyAt(pos_, x, r) || EnemysPawnAt(x, r + fwd_)) continue;
      const bool held = DirectCount(pos_, side_, x, r) > 0 || DirectCount(pos_, side_ ^ 1, x, r) == 0;
      if (held && CanDropOn(pos_, side_, KE, x, r) && Drop(KE, x, r)) return true;
    }
    return false;
  }

  // Gold or silver drops on the squares from which the kind attacks the target.
  bool StepDrops(int kind) {
    if (pos_.mochigoma[side_][kind] == 0) return false;
    const KindSteps& steps = StepTable[kind];
    for (int i = 0; i < steps.count; ++i) {
      const int x = x_ - steps.vectors[i].file, y = y_ - ForwardToBoard(side_, steps.vectors[i].forward);
      if (!OnBoard(x, y) || !EmptyAt(pos_, x, y)) continue;
      const bool taken = SafeFor(pos_, side_, x, y) ||
                         (CheapestAttacker(pos_, side_ ^ 1, x, y) < kStepLimit && TotalCount(pos_, side_, x, y) >= 1);
      if (taken && Drop(kind, x, y)) return true;
    }
    return false;
  }

  // A pawn on the target is not worth a bishop with little depth left, nor
  // against a dragon or a rook already in its zone.
  bool BishopDropWasted() const {
    const int target = pos_.ban[x_][y_];
    if (target >= kPieceCount || KindOf(pos_.koma[target].code) != FU) return false;
    if (depth_ <= 4) return true;
    if (DirectCount(pos_, side_ ^ 1, x_, y_) == 0) return false;
    const PieceEntry& a = pos_.koma[CheapestAttacker(pos_, side_ ^ 1, x_, y_)];
    return KindOf(a.code) == RY || (KindOf(a.code) == HI && InPromotionZone(side_ ^ 1, a.y));
  }

  // The edge squares of the second rank shut a dropped bishop in.
  bool PassedOver(int x, int y) const { return depth_ <= 2 && (x == 1 || x == 9) && y == (side_ == 0 ? 8 : 2); }

  // On each line from the target, the farthest empty square the enemy does
  // not reach at all.
  template <class Accept>
  bool FarthestUnreached(const RayStep& d, Accept&& accept, int kind) {
    int x = x_ + d.dx, y = y_ + d.dy;
    while (EmptyAt(pos_, x, y)) x += d.dx, y += d.dy;
    for (x -= d.dx, y -= d.dy; x != x_ || y != y_; x -= d.dx, y -= d.dy) {
      if (TotalCount(pos_, side_ ^ 1, x, y) == 0 && accept(x, y)) {
        Drop(kind, x, y);
        return true;
      }
    }
    return false;
  }

  void BishopDrops() {
    if (pos_.mochigoma[side_][KA] == 0 || BishopDropWasted()) return;
    for (const RayStep& d : kDiagonalRays)
      FarthestUnreached(
          d, [&](int x, int y) { return !PassedOver(x, y); }, KA);
  }

  // Only when no gold or silver could defend instead; one drop at most.
  void RookDrop() {
    if (pos_.mochigoma[side_][HI] == 0 || pos_.mochigoma[side_][KI] > 0 || pos_.mochigoma[side_][GI] > 0) return;
    for (const RayStep& d : kOrthogonalRays) {
      if (FarthestUnreached(
              d, [](int, int) { return true; }, HI))
        return;
    }
  }

  // The own bishop in front of an own rook or lance on the target's file
  // steps back diagonally and opens the line.
  void LineOpening() {
    int y = BehindY(y_);
    while (EmptyAt(pos_, x_, y)) y = BehindY(y);
    if (!PieceIs(pos_, side_, KA, x_, y)) return;
    int behind = BehindY(y);
    while (EmptyAt(pos_, x_, behind)) behind = BehindY(behind);
    if (!PieceIs(pos_, side_, HI, x_, behind) && !PieceIs(pos_, side_, KY, x_, behind)) return;
    const int bishop = pos_.ban[x_][y];
    const int first = side_ == 0 ? 1 : -1;
    for (const int x : {x_ + first, x_ - first}) {
      if (EmptyAt(pos_, x, BehindY(y)))
        out_.Add(BoardMoveRecord(pos_, bishop, x, BehindY(y), InPromotionZone(side_, y), 0));
    }
  }

  const EnginePosition& pos_;
  const int side_;
  const int fwd_;
  const int x_, y_;
  const int depth_;
  const bool firstSafe_;
  MoveWriter out_;
};

}  // namespace

int GenDefendMoves(const EnginePosition& pos, int x, int y, int depth, int firstSafe, std::span<EngineMove> area) {
  if (!OnBoard(x, y)) return 0;
  return Defend(pos, x, y, depth, firstSafe != 0, area).Generate();
}
