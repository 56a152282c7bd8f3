/*
 * Turns the last few moves of the search line, and in one case the position, into small codes for
 * the search to act on. The tests read records by distance from the current ply, and a distance
 * reaching past ply 0 yields a pass, so they need no bounds check of their own. Their order
 * matters, as the first that matches returns its code. Nothing is made or changed on the board.
 */
#include "engine/search/move_patterns.h"

#include <cstdlib>

#include "engine/eval/positional_eval.h"
#include "engine/position/static_exchange.h"

namespace {

// Side 0 advances towards rank 1, side 1 towards rank 9.
constexpr int Forward(int side) { return side == 0 ? -1 : 1; }
constexpr int Sign(int v) { return (v > 0) - (v < 0); }

const EngineMove& PassRecord() {
  static const EngineMove pass = [] {
    EngineMove m{};
    m.from_x = m.to_x = kPassX;
    return m;
  }();
  return pass;
}

// The record `back` plies before the current one; a pass before ply 0.
const EngineMove& Before(const LineRecord* line, int ply, int back) {
  return ply - back >= 0 ? line[-back].move : PassRecord();
}

bool IsBoardMove(const EngineMove& m) { return !IsPass(m) && !IsDrop(m); }
bool IsPawnMove(const EngineMove& m) { return IsBoardMove(m) && KindOf(m.my_koma) == FU; }
// Two passes compare equal, so callers also test IsPass or IsPawnMove.
bool SameTarget(const EngineMove& a, const EngineMove& b) { return a.to_x == b.to_x && a.to_y == b.to_y; }
bool CapturesNothingOrPawn(const EngineMove& m) { return m.his_koma == KomaNASHI || KindOf(m.his_koma) == FU; }

int FirstDirectAttacker(const EnginePosition& pos, int side, int x, int y) {
  const AttackRecord& r = AttacksAt(pos, x, y);
  return r.direct[side] > 0 ? r.slots[side][0] : -1;
}

// The slider attacks (x, y) along its own line: rooks, bishops and lances,
// dragons along files and ranks, horses along diagonals.
bool LineAttacker(const PieceEntry& p, int x, int y) {
  const int kind = KindOf(p.code);
  const bool straight = p.x == x || p.y == y;
  if (kind == HI || kind == KA || kind == KY) return true;
  return (kind == RY && straight) || (kind == UM && !straight);
}

// A pawn on the target would cut the attacker's line: beyond the target the
// line meets a piece of the side, or the border of the side's own half.
bool PawnWouldBlock(const EnginePosition& pos, int side, const PieceEntry& p, int x, int y) {
  // An enemy rook right behind the target looks away from the side's half: for side 0 the walk
  // below could leave the board at rank 0 and answer false, hence the test up front.
  if (KindOf(p.code) == HI && p.x == x && y == 5 && p.y == (side == 0 ? 6 : 4)) return true;
  if (!LineAttacker(p, x, y)) return false;
  const int dx = Sign(x - p.x), dy = Sign(y - p.y);
  int cx = x + dx, cy = y + dy;
  while (OnBoard(cx, cy) && pos.ban[cx][cy] == kEmptyPiece) {
    cx += dx;
    cy += dy;
  }
  if (OnBoard(cx, cy)) return IsOwnedBy(pos.koma[pos.ban[cx][cy]].code, side);
  // For side 0, an enemy rook on rank 2 above an empty file leaves the board at rank 10, which is
  // past 6 and counts; a line leaving sideways on rank 5 does not.
  return side == 0 ? cy > 6 : cy <= 3;
}

int PawnBlockCode(const EnginePosition& pos, int side, int x, int y) {
  const AttackRecord& r = AttacksAt(pos, x, y);
  if (r.direct[1 - side] == 0) return 1;
  int blocked = 0, code = 0;
  for (int i = 0; i < r.direct[1 - side]; ++i) {
    const PieceEntry& p = pos.koma[r.slots[1 - side][i]];
    if (!PawnWouldBlock(pos, side, p, x, y)) continue;
    ++blocked;
    code = p.x * 10 + p.y;
  }
  // Two or more lines give 0; a single one gives its slider's square, so file 2, rank 8 becomes
  // 28.
  return blocked == 0 ? 1 : blocked == 1 ? code : 0;
}

bool RookBehind(const EnginePosition& pos, int side, int x, int y) {
  for (int cy = y - Forward(side); OnBoard(x, cy); cy -= Forward(side)) {
    const int n = pos.ban[x][cy];
    if (n != kEmptyPiece) return pos.koma[n].code == (HI | kOwnerBit[side]);
  }
  return false;
}

bool PawnPushNearTheKing(const EnginePosition& pos, int side, const EngineMove& m) {
  const PieceEntry& king = pos.koma[1 - side];
  if (king.x < 1 || std::abs(king.x - m.from_x) > 1 || std::abs(king.y - m.from_y) > 4) return false;
  return KindOf(pos.koma[CellAt(pos, m.to_x, m.to_y + Forward(side))].code) == FU;
}

}  // namespace

int ClassifyThreatMove(const EnginePosition& pos, const LineRecord* line, int ply, const EngineMove& m) {
  const int side = pos.teban;
  const EngineMove& last = Before(line, ply, 1);
  if (!IsPass(last) && SameTarget(m, last) && (IsDrop(last) || KindOf(last.my_koma) != FU)) return 0;
  const bool pawn = KindOf(m.my_koma) == FU;
  if (IsBoardMove(m) && !pawn && AttacksAt(pos, m.from_x, m.from_y).direct[1 - side] > 0) {
    if (ply >= 2 && m.his_koma == KomaNASHI) return 1;
    // The move last searched at this ply left a square this piece now leaves too.
    const EngineMove& sibling = line[0].move;
    // From ply 2 on, quiet moves have returned above, so just captures get here.
    if (ply >= 2 && !IsPass(sibling) && sibling.to_x == m.from_x && sibling.to_y == m.from_y &&
        sibling.his_koma == KomaNASHI) {
      return 1;
    }
    int gain = 0;
    const int piece = pos.ban[m.from_x][m.from_y];
    const int taker = FirstDirectAttacker(pos, 1 - side, m.from_x, m.from_y);
    // What the opponent gains by taking the piece where it stands now; above 200, about two and a
    // half board pawns, the move counts as no threat.
    if (SeeForPhase(pos, 1 - side, KindOf(pos.koma[piece].code), m.from_x, m.from_y, taker, gain) > 200) return 0;
  }
  if (!pawn) return 1;
  // A pawn moved on the board already attacks its target, so a count of 1, or 0 for a drop, means
  // nothing else supports it directly.
  const int own = AttacksAt(pos, m.to_x, m.to_y).direct[side];
  if (own == (IsDrop(m) ? 0 : 1)) {
    if (ply >= 3 || !IsDrop(m)) return 1;
    const bool knightBehind = pos.koma[CellAt(pos, m.to_x, m.to_y - Forward(side))].code == (KE | kOwnerBit[side]);
    return knightBehind && pos.mochigoma[1 - side][FU] > 0 ? 0 : 1;
  }
  if (ply == 1 && IsBoardMove(m) && !m.naru) {
    if (RookBehind(pos, side, m.from_x, m.from_y) || PawnPushNearTheKing(pos, side, m)) return 0;
  }
  return PawnBlockCode(pos, side, m.to_x, m.to_y);
}

int RecentMovePattern(const LineRecord* line, int ply, const EngineMove& m) {
  const EngineMove& last = Before(line, ply, 1);
  const EngineMove& own = Before(line, ply, 2);
  const EngineMove& x = Before(line, ply, 3);
  const EngineMove& y = Before(line, ply, 4);
  if (IsPass(m)) {
    // Three landings in a row on one square, the first two by pawns, as in a pawn exchange with a
    // recapture.
    return SameTarget(x, own) && SameTarget(own, last) && IsPawnMove(x) && IsPawnMove(own) && !last.naru ? 2 : 0;
  }
  if (IsBoardMove(last) && last.his_koma == KomaNASHI && !last.naru && LineCategory(last) == 5) {
    const int kind = KindOf(last.my_koma);
    if (kind == KE) return 4;
    if (kind == KA || kind == UM) return 5;
  }
  if (IsDrop(m) && BaseKind(m.my_koma) == FU) {
    const int side = SideOf(m.my_koma);
    // With side 0 dropping and the last move landing on rank 4, the pawn must land on rank 3 of
    // that file.
    const bool inFront = m.to_x == last.to_x && m.to_y == last.to_y + Forward(side);
    const bool chain = SameTarget(own, last) && SameTarget(x, last) && IsPawnMove(x) && IsPawnMove(own) && !last.naru;
    return inFront && chain ? 3 : 0;
  }
  if (!IsPass(last) && SameTarget(m, last) && SameTarget(m, own) && IsPawnMove(own) && IsPawnMove(last) && !m.naru) {
    return 1;
  }
  // After three moves met on one square, a pawn has stepped right in front of the piece left
  // there. Directions are compared by sign, so moving back the way it came matches at any
  // distance; rook, bishop and lance also match when going on.
  if (ply >= 5 && IsPawnMove(y) && IsPawnMove(x) && SameTarget(y, x) && SameTarget(own, x) && IsPawnMove(last) &&
      !x.naru) {
    const int ownSide = SideOf(own.my_koma);
    if (last.to_x == own.to_x && last.to_y == own.to_y + Forward(ownSide) && IsBoardMove(m) && IsBoardMove(own)) {
      const int mdx = Sign(m.to_x - m.from_x), mdy = Sign(m.to_y - m.from_y);
      const int odx = Sign(own.to_x - own.from_x), ody = Sign(own.to_y - own.from_y);
      const int kind = KindOf(m.my_koma);
      if (mdx == -odx && mdy == -ody) return 1;
      if (mdx == odx && mdy == ody && (kind == HI || kind == KA || kind == KY)) return 1;
    }
  }
  return 0;
}

namespace {

bool SilverAdvance(const EngineMove& m, int side) {
  // 2 * side + 4 is rank 4 for side 0 and rank 6 for side 1, one step forward from rank 5.
  return IsBoardMove(m) && m.my_koma == (GI | kOwnerBit[side]) && m.from_y == 5 && m.to_y == 2 * side + 4 &&
         CapturesNothingOrPawn(m);
}

bool KnightJump(const EngineMove& m) {
  return IsBoardMove(m) && KindOf(m.my_koma) == KE && !m.naru && m.to_y == 5 && CapturesNothingOrPawn(m);
}

bool Quiet(const EngineMove& m) { return m.his_koma == KomaNASHI && !m.naru; }

}  // namespace

int OpeningPatternCode(const LineRecord* line, int ply, int side) {
  const EngineMove& r0 = Before(line, ply, 0);
  const EngineMove& r1 = Before(line, ply, 1);
  const EngineMove& r2 = Before(line, ply, 2);
  // A pass at this ply moves each test one ply back. A silver advance is tested first, and a
  // knight jump counts when the move after it was quiet.
  if (IsPass(r0)) {
    if (SilverAdvance(r1, side)) return SilverAdvanceHint(r1.to_x, r1.to_y);
    return Quiet(r1) && KnightJump(r2) ? KnightJumpHint(r2.to_x) : kNoHint;
  }
  if (SilverAdvance(r0, 1 - side)) return SilverAdvanceHint(r0.to_x, r0.to_y);
  return Quiet(r0) && KnightJump(r1) ? KnightJumpHint(r1.to_x) : kNoHint;
}
