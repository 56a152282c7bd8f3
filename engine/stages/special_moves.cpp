/*
 * Proposes opening patterns as candidate moves for the side to move. GenSpecialMoves builds one
 * Special, whose Generate turns the two earlier moves into the side's frame and runs the patterns
 * in order, and they append records to the caller's area. The game phase and the ply decide which
 * patterns run. Squares stay in the side's frame, with the own camp at the high ranks, until Move
 * or DropPawn turns them back. Patterns can overlap, so the area is thinned in place at the end.
 */
#include "engine/stages/special_moves.h"

#include <cstdint>

#include "engine/position/move_records.h"
#include "engine/position/move_writer.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/side_frame.h"
#include "engine/position/value_tables.h"
#include "engine/stages/sixth_rank_guard.h"
#include "engine/stages/stamped_duplicates.h"

namespace {

constexpr uint32_t kStampOffset = 199941;
constexpr int kLastCastlingPly = 3;
constexpr int kReplyPly = 2;
constexpr int kFollowUpPly = 3;

struct Vec {
  int dx;
  int dy;  // in the side's frame: -1 is forward
};

// A move seen from the side's frame.
struct FrameMove {
  // Both from-coordinates are 0 for a drop, so a pattern that reads them has to rule drops out
  // first.
  int fx, fy, tx, ty;
  int kind;  // mover's kind before promotion, owner bits removed
  bool drop;
  bool promotes;
  bool capture;
};

// The continuations of a gold that has just moved, by the step it made.
struct GoldContinuation {
  Vec moved;
  int count;
  Vec next[4];
};
// Each row leaves out the step that would undo the move: after (-1, 0) there is no (1, 0). Only
// `count` entries are read, so the zero step that fills the fourth slot of a shorter row is not
// tried.
constexpr GoldContinuation kGoldContinuations[] = {
    {{-1, 0}, 3, {{-1, 0}, {0, 1}, {-1, -1}}},
    {{0, 1}, 3, {{-1, 0}, {0, 1}, {1, 0}}},
    {{1, 0}, 3, {{0, 1}, {1, 0}, {1, -1}}},
    {{0, -1}, 3, {{0, -1}, {1, -1}, {-1, -1}}},
    {{1, -1}, 4, {{1, 0}, {0, -1}, {1, -1}, {-1, -1}}},
    {{-1, -1}, 4, {{-1, 0}, {0, -1}, {1, -1}, {-1, -1}}},
};

constexpr Vec kNeighbours[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

class Special {
 public:
  Special(const EnginePosition& pos, std::span<EngineMove> area) : pos_(pos), f_(pos, pos.teban), out_(area) {}

  void Generate(const EngineMove* own, const EngineMove* last, int ply) {
    // Phase 1 gets only the pawn moves and the retreats from knights; the patterns after the
    // second phase test need phase 0.
    if (GamePhase > 1) return;
    const FrameMove* lastMove = nullptr;
    FrameMove lastFrame{};
    if (last && !IsPass(*last)) lastFrame = InFrame(*last), lastMove = &lastFrame;
    PawnsInFrontOfRooks();
    if (lastMove) {
      PawnBehindAnAdvancedRook(*lastMove);
      PawnBesideAnAdvancedSilver(*lastMove);
    }
    RetreatsFromKnights();
    if (GamePhase > 0) return;
    SilverAdvances();
    if (ply <= kLastCastlingPly) Castling();
    if (ply == kReplyPly) RepliesAtPlyTwo(lastMove);
    if (ply == kFollowUpPly && own && !IsPass(*own) && !IsDrop(*own)) FollowUps(InFrame(*own));
    RookToTheSeventhFile();
    BishopBack();
    GenSixthRankGuard(pos_, out_);
  }

  std::span<EngineMove> Written() const { return out_.Written(); }

 private:
  // BoardX and BoardY convert in both directions, because a half turn undoes itself: for the
  // second player file 3 becomes 7, and 7 becomes 3 again.
  FrameMove InFrame(const EngineMove& m) const {
    const bool drop = IsDrop(m);
    return {drop ? 0 : f_.BoardX(m.from_x),
            drop ? 0 : f_.BoardY(m.from_y),
            f_.BoardX(m.to_x),
            f_.BoardY(m.to_y),
            KindOf(m.my_koma),
            drop,
            m.naru != 0,
            m.his_koma != KomaNASHI};
  }

  int Side() const { return f_.side(); }
  bool Enemy(int x, int y) const {
    const int n = f_.PieceAt(x, y);
    return n < kPieceCount && IsOwnedBy(pos_.koma[n].code, f_.opponent());
  }
  bool OwnPiece(int x, int y) const { return IsOwnedBy(f_.CodeAt(x, y), Side()); }
  // The board test makes a walk that runs off the edge end there, as if it had met a piece.
  bool EmptyOn(int x, int y) const { return OnBoard(x, y) && f_.Empty(x, y); }
  bool EnemyAttacks(int x, int y) const { return f_.AttacksOn(x, y).direct[f_.opponent()] > 0; }
  bool SideAttacks(int x, int y) const { return f_.AttacksOn(x, y).direct[Side()] > 0; }
  bool EnemyPawn(int x, int y) const { return OnBoard(x, y) && f_.Opponents(FU, x, y); }
  int Pst(int kind, int x, int y) const { return PieceSquareValue(Side(), kind, f_.BoardX(x), f_.BoardY(y)); }
  // Rank 0 means that the side has no pawn on the file, as the rule against two unpromoted pawns
  // requires.
  bool HasPawnToDrop(int x) const { return f_.InHand(FU) > 0 && f_.PawnRank(x) == 0; }

  // The source square must hold the side's piece, which the callers establish first. The record is
  // written without promotion.
  void Move(int fx, int fy, int tx, int ty) {
    out_.Add(BoardMoveRecord(pos_, f_.PieceAt(fx, fy), f_.BoardX(tx), f_.BoardY(ty), 0, 0));
  }
  void DropPawn(int x, int y) { out_.Add(DropRecord(pos_, Side(), FU, f_.BoardX(x), f_.BoardY(y), 0)); }

  // An enemy rook facing an open file gets a pawn in its way wherever the
  // side covers the drop.
  void PawnsInFrontOfRooks() {
    if (f_.InHand(FU) == 0) return;
    for (int n = KindFirstPiece[HI]; n < KindFirstPiece[HI] + 2; ++n) {
      const PieceEntry& p = pos_.koma[n];
      if (!OnBoard(p.x, p.y) || !IsOwnedBy(p.code, f_.opponent())) continue;
      const int x = f_.FrameX(p), y = f_.FrameY(p);
      // An own pawn on the file rules out a drop. The drops start at the second square before the
      // rook, so both squares must be empty: with the rook on (2, 2) and the next piece on (2, 8),
      // ranks 4 to 7 are tried.
      if (f_.PawnRank(x) != 0 || !EmptyOn(x, y + 1) || !EmptyOn(x, y + 2)) continue;
      for (int wy = y + 2; EmptyOn(x, wy); ++wy) {
        if (SideAttacks(x, wy)) DropPawn(x, wy);
      }
    }
  }

  // The square an advancing rook has just passed, behind it.
  void PawnBehindAnAdvancedRook(const FrameMove& m) {
    if (m.drop || m.kind != HI || m.ty <= m.fy) return;
    const int x = m.tx, y = m.ty - 1;
    // Rank 1 is refused because a pawn there could never move.
    if (y != 1 && HasPawnToDrop(x) && f_.Empty(x, y) && SideAttacks(x, y)) DropPawn(x, y);
  }

  void PawnBesideAnAdvancedSilver(const FrameMove& m) {
    if (m.drop || m.kind != GI || m.promotes || m.ty < 4 || m.ty > 6) return;
    for (const int x : {m.tx - 1, m.tx + 1}) {
      if (EmptyOn(x, m.ty) && OnBoard(x, m.ty + 1) && f_.Own(FU, x, m.ty + 1)) Move(x, m.ty + 1, x, m.ty);
    }
  }

  void RetreatsFromKnights() {
    for (int n = KindFirstPiece[KE]; n < KindFirstPiece[KE] + KindPieceCount[KE]; ++n) {
      const PieceEntry& p = pos_.koma[n];
      if (!OnBoard(p.x, p.y) || p.code != (KE | kOwnerBit[f_.opponent()])) continue;
      const int x = f_.FrameX(p), y = f_.FrameY(p);
      if (y != 5 && y != 3) continue;
      if (f_.Own(HI, x, y + 1)) RetreatAlong(x, y + 1, {0, 1});
      if (f_.Own(KA, x, y + 1)) {
        RetreatAlong(x, y + 1, {-1, 1});
        RetreatAlong(x, y + 1, {1, 1});
      }
    }
  }

  // The farthest square of the line toward the camp that the enemy does not
  // attack gets the piece.
  void RetreatAlong(int x, int y, Vec d) {
    int wx = x + d.dx, wy = y + d.dy;
    while (EmptyOn(wx, wy)) wx += d.dx, wy += d.dy;
    // The first loop overshoots by one square, so this one starts a step back. A rook on (2, 6)
    // with (2, 7) and (2, 8) empty tries rank 8, then 7. If the first step was blocked, the start
    // square is reached at once and nothing is written.
    for (wx -= d.dx, wy -= d.dy; wx != x || wy != y; wx -= d.dx, wy -= d.dy) {
      if (!EnemyAttacks(wx, wy)) return Move(x, y, wx, wy);
    }
  }

  // A silver in the middle of the board steps forward where no enemy pawn
  // waits beyond the square.
  void SilverAdvances() {
    for (int n = KindFirstPiece[GI]; n < KindFirstPiece[GI] + KindPieceCount[GI]; ++n) {
      const PieceEntry& p = pos_.koma[n];
      if (!OnBoard(p.x, p.y) || !IsOwnedBy(p.code, Side())) continue;
      const int x = f_.FrameX(p), y = f_.FrameY(p);
      if (y != 6 && y != 5) continue;
      for (int tx = x - 1; tx <= x + 1; ++tx) {
        // An enemy pawn on (tx, y - 2) could capture on the destination: one on (4, 4) rules out
        // the step to (4, 5).
        if (!EmptyOn(tx, y - 1) || EnemyPawn(tx, y - 2)) continue;
        if (y == 6 && !PawnsLetTheSilverOut(tx, y - 1)) continue;
        Move(x, y, tx, y - 1);
      }
    }
  }

  // Some file next to the destination has no own pawn, or has it level with
  // the destination or further forward.
  bool PawnsLetTheSilverOut(int tx, int ty) const {
    // The destination's own file counts too. For a step to (4, 5), one pawn on rank 5 of file 3, 4
    // or 5 is enough, while pawns on rank 6 or 7 of all three files refuse it.
    for (int x = tx - 1; x <= tx + 1; ++x) {
      if (x < 1 || x > 9) continue;
      const int rank = f_.PawnRank(x);
      if (rank == 0 || rank <= ty) return true;
    }
    return false;
  }

  void Castling() {
    if (!f_.Opponents(HI, 2, 2) || !f_.Opponents(FU, 2, 3) || !f_.Own(FU, 2, 5)) return;
    // These squares lie on the diagonal that runs to (6, 8) and on to (7, 9), which is why a king
    // on (7, 9) also needs (6, 8) empty.
    const bool diagonalOpen = f_.Empty(2, 4) && f_.Empty(3, 5) && f_.Empty(4, 6) && f_.Empty(5, 7);
    if (f_.Own(OU, 6, 8) && diagonalOpen) {
      CastleOr(6, 8, 7, 8);
    } else if (f_.Own(OU, 7, 9) && diagonalOpen && f_.Empty(6, 8)) {
      CastleOr(7, 9, 8, 8);
    }
  }

  // The king steps away from the rook's diagonal, or the pawn closes it.
  void CastleOr(int kx, int ky, int tx, int ty) {
    // The pawn moves only when the king's square is taken or attacked. Its target (4, 6) needs no
    // test, since Castling has found the diagonal open.
    if (f_.Empty(tx, ty) && !EnemyAttacks(tx, ty)) return Move(kx, ky, tx, ty);
    if (f_.Own(FU, 4, 7)) Move(4, 7, 4, 6);
  }

  // `last` may be null, so each pattern that reads it tests it first; the rook retreat does not
  // depend on it.
  void RepliesAtPlyTwo(const FrameMove* last) {
    if (last && !last->drop && last->kind == HI && last->tx == 8 && last->ty == 4 && f_.Own(GI, 7, 9)) {
      if (!OwnPiece(7, 8)) {
        Move(7, 9, 7, 8);
      } else if (!OwnPiece(6, 8)) {
        Move(7, 9, 6, 8);
      }
    }
    if (last && !last->drop && last->kind == GI && last->fy == 3 && last->ty == 4 && !last->capture) {
      if (f_.Own(GI, 3, 9) && f_.Empty(3, 8)) Move(3, 9, 3, 8);
      if (f_.Own(GI, 7, 9) && f_.Empty(7, 8)) Move(7, 9, 7, 8);
    }
    RooksBackToTheEighthRank();
    if (last && !last->drop && last->kind == OU && last->fx == 4 && last->fy == 2 && last->tx == 5 && last->ty == 1 &&
        (f_.Opponents(KA, 2, 2) || f_.Opponents(KA, 3, 3)) && f_.Empty(6, 7)) {
      if (f_.Own(GI, 6, 8)) {
        Move(6, 8, 6, 7);
      } else if (f_.Own(GI, 7, 8)) {
        Move(7, 8, 6, 7);
      }
    }
  }

  void RooksBackToTheEighthRank() {
    for (int n = KindFirstPiece[HI]; n < KindFirstPiece[HI] + 2; ++n) {
      const PieceEntry& p = pos_.koma[n];
      if (!OnBoard(p.x, p.y) || !IsOwnedBy(p.code, Side())) continue;
      const int x = f_.FrameX(p);
      if (f_.FrameY(p) != 5 || !f_.Empty(x, 6) || !f_.Empty(x, 7) || !f_.Empty(x, 8)) continue;
      if (!EnemyAttacks(x, 8)) Move(x, 5, x, 8);
    }
  }

  // The side's own move two plies back went from A to B; its piece P is on B.
  void FollowUps(const FrameMove& m) {
    const int piece = f_.PieceAt(m.tx, m.ty);
    // The opponent has moved since and may have captured the piece on B.
    if (piece >= kPieceCount || !IsOwnedBy(pos_.koma[piece].code, Side())) return;
    const int kind = KindOf(pos_.koma[piece].code);
    // The bishop came along the diagonal through (3, 7), and may have just cleared that square for
    // the knight.
    const bool fromAny = (m.fx == 5 && m.fy == 9) || (m.fx == 4 && m.fy == 8) || (m.fx == 3 && m.fy == 7);
    if (kind == KA && m.tx == 2 && m.ty == 6 && fromAny && f_.Own(KE, 2, 9) && f_.Empty(3, 7)) Move(2, 9, 3, 7);
    // A bishop that came from (8, 8) or (9, 7) is left out, as the move to (9, 7) would retrace
    // its path.
    if (kind == KA && m.tx == 7 && m.ty == 9 && !(m.fx == 8 && m.fy == 8) && !(m.fx == 9 && m.fy == 7) &&
        f_.Own(HI, 7, 6) && f_.Empty(8, 8) && f_.Empty(9, 7)) {
      Move(7, 9, 9, 7);
    }
    if (kind == KI) GoldContinues(m);
    if (kind == GI) SilverContinues(m);
    if (kind == OU) KingContinues(m);
    if (!(kind == GI && (m.ty == 1 || m.ty == 9))) FillTheVacatedSquare(m, piece, kind);
    DefendTheEighthFile(m, kind);
  }

  void GoldContinues(const FrameMove& m) {
    const Vec moved{m.tx - m.fx, m.ty - m.fy};
    for (const GoldContinuation& c : kGoldContinuations) {
      if (c.moved.dx != moved.dx || c.moved.dy != moved.dy) continue;
      for (int i = 0; i < c.count; ++i) {
        const int x = m.tx + c.next[i].dx, y = m.ty + c.next[i].dy;
        if (!EmptyOn(x, y) || EnemyPawn(x, y - 1)) continue;
        const int there = Pst(KI, x, y);
        // The new square must beat both A and B: with 12 on A and 10 on B, an 11 improves on B but
        // is refused.
        if (there > Pst(KI, m.fx, m.fy) && there > Pst(KI, m.tx, m.ty)) Move(m.tx, m.ty, x, y);
      }
    }
  }

  void SilverContinues(const FrameMove& m) {
    for (int x = m.tx - 1; x <= m.tx + 1; ++x) {
      const int y = m.ty - 1;
      // After a backward step the old square can be one of the three in front; going back to it is
      // skipped.
      if ((x == m.fx && y == m.fy) || !EmptyOn(x, y) || EnemyPawn(x, y - 1)) continue;
      Move(m.tx, m.ty, x, y);
    }
  }

  void KingContinues(const FrameMove& m) {
    for (const Vec& d : kNeighbours) {
      const int x = m.tx + d.dx, y = m.ty + d.dy;
      if ((x == m.fx && y == m.fy) || !EmptyOn(x, y) || EnemyAttacks(x, y)) continue;
      const int there = Pst(OU, x, y);
      // The king needs a gain of more than 3 over its present square: from 24 the next must be
      // worth at least 28, and more than the square it left.
      if (there > Pst(OU, m.tx, m.ty) + 3 && there > Pst(OU, m.fx, m.fy)) Move(m.tx, m.ty, x, y);
    }
  }

  // A gold, silver or the king (a bishop after a pawn push on the second or
  // eighth file) takes the square P left when it stands better there.
  void FillTheVacatedSquare(const FrameMove& m, int moved, int movedKind) {
    // The opponent's answer may have landed on the square.
    if (!f_.Empty(m.fx, m.fy)) return;
    const bool pawnToTheFifth = movedKind == FU && m.ty == 5 && (m.tx == 2 || m.tx == 8);
    const AttackRecord& r = f_.AttacksOn(m.fx, m.fy);
    for (int i = 0; i < r.direct[Side()]; ++i) {
      const int q = r.slots[Side()][i];
      if (q == moved) continue;
      const PieceEntry& p = pos_.koma[q];
      const int kind = KindOf(p.code);
      const bool better = Pst(kind, m.fx, m.fy) > Pst(kind, f_.FrameX(p), f_.FrameY(p));
      // The king fills only an unattacked square, and the bishop only the one behind a pawn that
      // reached (2, 5) or (8, 5).
      const bool fills =
          kind == KI || kind == GI || (kind == OU && !EnemyAttacks(m.fx, m.fy)) || (kind == KA && pawnToTheFifth);
      if (fills && better) Move(f_.FrameX(p), f_.FrameY(p), m.fx, m.fy);
    }
  }

  void DefendTheEighthFile(const FrameMove& m, int kind) {
    const bool rookOnTheFile = m.tx == 8 && m.ty == 8 && f_.Own(HI, 8, 8) && f_.Own(GI, 6, 7);
    const bool silverOut =
        kind == GI && m.fx == 6 && m.fy == 7 && m.tx == 5 && m.ty == 6 && (f_.Own(HI, 6, 8) || f_.Own(HI, 7, 8));
    if (!(rookOnTheFile || silverOut) || !f_.Opponents(FU, 8, 5) || !f_.Own(FU, 8, 7) || !f_.Own(KI, 5, 8)) return;
    // Both triggers need two enemy rooks or bishops attacking (8, 6) directly. The gold may then
    // get two records, one for each of (4, 7) and (4, 8) that is empty and scores higher than (5,
    // 8).
    if (MajorAttackersOf(8, 6) < 2) return;
    for (const int y : {7, 8}) {
      if (f_.Empty(4, y) && Pst(KI, 4, y) > Pst(KI, 5, 8)) Move(5, 8, 4, y);
    }
  }

  int MajorAttackersOf(int x, int y) const {
    const AttackRecord& r = f_.AttacksOn(x, y);
    int majors = 0;
    for (int i = 0; i < r.direct[f_.opponent()]; ++i) {
      const int kind = BaseKind(pos_.koma[r.slots[f_.opponent()][i]].code);
      if (kind == HI || kind == KA) ++majors;
    }
    return majors;
  }

  void RookToTheSeventhFile() {
    if (!SwingTheRook(8)) SwingTheRook(9);
  }

  bool SwingTheRook(int y) {
    if (!f_.Empty(7, y)) return false;
    int from = 0;
    // A rook on (5, y) has to cross (6, y), so that square must be empty; from (8, y) or (6, y) it
    // is already next to file 7.
    if (f_.Own(HI, 8, y)) {
      from = 8;
    } else if (f_.Empty(6, y) && f_.Own(HI, 5, y)) {
      from = 5;
    } else if (f_.Own(HI, 6, y)) {
      from = 6;
    }
    if (from == 0) return false;
    Move(from, y, 7, y);
    return true;
  }

  // Opens the seventh file for a rook behind the bishop, on one of the two squares that
  // SwingTheRook aims for.
  void BishopBack() {
    if (!f_.Own(KA, 7, 7) || !(f_.Own(HI, 7, 8) || (f_.Empty(7, 8) && f_.Own(HI, 7, 9)))) return;
    if (f_.Empty(8, 8)) Move(7, 7, 8, 8);
    if (f_.Empty(6, 8)) Move(7, 7, 6, 8);
  }

  const EnginePosition& pos_;
  const SideFrame f_;
  MoveWriter out_;
};

}  // namespace

// A silver that has just reached rank 6 can get the same step from SilverAdvances and
// SilverContinues, so equal records are removed before counting. The survivors fill the front of
// `area`.
int GenSpecialMoves(const EnginePosition& pos, const EngineMove* ownTwoPliesBack, const EngineMove* opponentLast,
                    int ply, std::span<EngineMove> area) {
  Special special(pos, area);
  special.Generate(ownTwoPliesBack, opponentLast, ply);
  return RemoveStampedDuplicates(special.Written(), kStampOffset);
}
