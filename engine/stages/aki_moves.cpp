/*
 * Generates discovered attacks: moves of an own piece that stands between an own rook, bishop or
 * lance and an enemy piece. From each such slider a ray is followed to the first piece, which must
 * be the side's own, and on to the second, which must be a target worth attacking. The first piece
 * then gets moves that leave the ray, chosen by its kind. Every such move goes through Write,
 * which filters it in mate-threat mode and appends it to the caller's area, behind the moves of
 * the sixth-rank guard.
 */
#include "engine/stages/aki_moves.h"

#include "engine/position/move_records.h"
#include "engine/position/move_tables.h"
#include "engine/position/move_writer.h"
#include "engine/position/ray_steps.h"
#include "engine/position/value_tables.h"
#include "engine/stages/last_move_changes.h"
#include "engine/stages/sixth_rank_guard.h"
#include "engine/stages/stage_terms.h"
#include "engine/stages/threat_helpers.h"

namespace {

constexpr int kFirstLance = 18;
constexpr int kEndgame = 2;

bool IsMajorOrKing(int kind) { return kind == HI || kind == KA || kind == OU || kind == RY || kind == UM; }
// A step along the line in either direction keeps the piece on it, and the slider behind stays
// blocked.
bool Parallel(const BoardStep& s, RayStep line) {
  return (s.dx == line.dx && s.dy == line.dy) || (s.dx == -line.dx && s.dy == -line.dy);
}

// One object serves one generation: the side to move is fixed at construction, and the writer
// fills the caller's area. The position is only read, so every test sees the board before the
// move.
class Aki {
 public:
  Aki(const EnginePosition& pos, const LineRecord* line, int depth, std::span<EngineMove> area)
      : pos_(pos), side_(pos.teban), line_(line), depth_(depth), out_(area) {}

  int Generate() {
    GenSixthRankGuard(pos_, out_);
    for (int rook = KindFirstPiece[HI]; rook < KindFirstPiece[HI] + 2; ++rook) {
      if (Own(rook)) RookDiscoveries(rook);
    }
    for (int bishop = KindFirstPiece[KA]; bishop < KindFirstPiece[KA] + 2; ++bishop) {
      if (Own(bishop)) BishopDiscoveries(bishop);
    }
    for (int lance = kFirstLance; lance < kFirstLance + KindPieceCount[KY]; ++lance) {
      // A promoted lance no longer slides, so the kind is tested as well as the owner.
      if (Own(lance) && KindOf(pos_.koma[lance].code) == KY) LanceDiscovery(lance);
    }
    return out_.Count();
  }

 private:
  bool Own(int piece) const {
    const PieceEntry& p = pos_.koma[piece];
    return OnBoard(p.x, p.y) && IsOwnedBy(p.code, side_);
  }
  // Empty and wall squares have numbers from kPieceCount up, so they belong to neither side.
  bool OwnPieceOn(int n) const { return n < kPieceCount && IsOwnedBy(pos_.koma[n].code, side_); }
  bool EnemyPieceOn(int n) const { return n < kPieceCount && IsOwnedBy(pos_.koma[n].code, side_ ^ 1); }
  // Compares total attackers, where equality is enough: 1 against 1 is held, and so is 0 against
  // 0.
  bool Held(int x, int y) const { return TotalCount(pos_, side_, x, y) >= TotalCount(pos_, side_ ^ 1, x, y); }
  bool Undefended(int x, int y) const { return TotalCount(pos_, side_ ^ 1, x, y) == 0; }

  // The square of the first piece beyond (x, y) in direction d (a wall square
  // off the board).
  static void FirstBeyond(const EnginePosition& pos, int& x, int& y, RayStep d) {
    // x and y hold the starting square on entry. The step comes before the test, so that square is
    // skipped even though it is occupied.
    do x += d.dx, y += d.dy;
    while (EmptyAt(pos, x, y));
  }

  // The discovery's target square decides in mate-threat mode when the
  // threat test refuses the move itself.
  void Write(int piece, int x, int y, int naru, int targetX, int targetY) {
    // Outside mate-threat mode the word is 0 and every move passes.
    if (ThreatWord != 0 && ThreatRelevantMove(pos_, line_, piece, naru, 0, x, y, depth_) == 0 &&
        IsChangedSquare(targetX, targetY) == 0) {
      return;
    }
    out_.Add(BoardMoveRecord(pos_, piece, x, y, naru, 0));
  }

  // Only two kinds of blocker are handled: a bishop or horse, whose diagonal moves leave both file
  // and rank, and a lance, whose forward move leaves only a rank. This is why the lance case asks
  // for d.dy == 0.
  void RookDiscoveries(int rook) {
    const PieceEntry& r = pos_.koma[rook];
    for (const RayStep& d : kOrthogonalRays) {
      int px = r.x, py = r.y;
      FirstBeyond(pos_, px, py, d);
      const int p = CellAt(pos_, px, py);
      if (!OwnPieceOn(p)) continue;
      int tx = px, ty = py;
      FirstBeyond(pos_, tx, ty, d);
      const int t = CellAt(pos_, tx, ty);
      const uint8_t code = pos_.koma[p].code;
      if (BaseKind(code) == KA && RookTarget(t, tx, ty)) BishopOffTheFile(p, tx, ty);
      if (KindOf(code) == KY && d.dy == 0 && EnemyPieceOn(t) && BaseKind(pos_.koma[t].code) != FU) {
        LanceCaptureAhead(p, tx, ty);
      }
    }
  }

  // The king is a target in any case, the listed pieces only when the enemy does not cover them;
  // pawns, lances and knights do not qualify.
  bool RookTarget(int t, int x, int y) const {
    if (!EnemyPieceOn(t)) return false;
    const int kind = KindOf(pos_.koma[t].code);
    if (kind == OU) return true;
    const bool valuable =
        kind == HI || kind == KA || kind == KI || kind == GI || kind == RY || kind == UM || kind == NG;
    return valuable && Undefended(x, y);
  }

  void BishopOffTheFile(int bishop, int tx, int ty) {
    const PieceEntry& b = pos_.koma[bishop];
    const bool horse = KindOf(b.code) == UM;
    for (const RayStep& d : kDiagonalRays) {
      for (int x = b.x + d.dx, y = b.y + d.dy; OnBoard(x, y) && !OwnAt(pos_, side_, x, y); x += d.dx, y += d.dy) {
        const bool capture = !EmptyAt(pos_, x, y);
        const int naru = MayPromote(side_, b.code, b.y, y) ? 1 : 0;
        // A quiet move without promotion is kept only if the bishop itself attacks something from
        // its new square, which adds a second threat to the rook's. Where promotion is possible,
        // only the promoting move is written.
        if (capture || naru || AttacksATargetFrom(x, y, horse)) Write(bishop, x, y, naru, tx, ty);
        if (capture) break;
      }
    }
  }

  // An enemy rook or king, or an undefended enemy piece other than a pawn,
  // on a diagonal from the square (for a horse also next to it).
  bool AttacksATargetFrom(int x, int y, bool horse) const {
    for (const RayStep& d : kDiagonalRays) {
      int qx = x, qy = y;
      // The bishop is still on its old square, so the ray back along its move ends at an own piece
      // and finds no target.
      FirstBeyond(pos_, qx, qy, d);
      if (LooseOrMajorTarget(qx, qy)) return true;
    }
    if (!horse) return false;
    for (const RayStep& d : kOrthogonalRays) {
      if (LooseOrMajorTarget(x + d.dx, y + d.dy)) return true;
    }
    return false;
  }

  bool LooseOrMajorTarget(int x, int y) const {
    const int n = CellAt(pos_, x, y);
    if (!EnemyPieceOn(n)) return false;
    const int kind = KindOf(pos_.koma[n].code);
    // Rooks, dragons and the king count even when defended; an enemy bishop or horse has to be
    // undefended like the lesser pieces.
    if (BaseKind(kind) == HI || kind == OU) return true;
    return kind != FU && Undefended(x, y);
  }

  void LanceCaptureAhead(int lance, int tx, int ty) {
    const PieceEntry& l = pos_.koma[lance];
    int x = l.x, y = l.y;
    // The lance goes straight to the first piece ahead, and only a capture is written. At the edge
    // the walk ends on a wall square, which is not an enemy piece.
    FirstBeyond(pos_, x, y, {0, Forward(side_)});
    if (EnemyPieceOn(CellAt(pos_, x, y))) Write(lance, x, y, InPromotionZone(side_, y) ? 1 : 0, tx, ty);
  }

  void BishopDiscoveries(int bishop) {
    const PieceEntry& b = pos_.koma[bishop];
    for (const RayStep& d : kDiagonalRays) {
      int px = b.x, py = b.y;
      FirstBeyond(pos_, px, py, d);
      const int p = CellAt(pos_, px, py);
      if (!OwnPieceOn(p)) continue;
      int tx = px, ty = py;
      FirstBeyond(pos_, tx, ty, d);
      if (BishopTarget(CellAt(pos_, tx, ty), tx, ty)) StepOffTheDiagonal(p, d, tx, ty);
    }
  }

  // Major pieces and the king count whatever defends them. Other pieces must be held, and a pawn
  // must also stand in the side's promotion zone.
  bool BishopTarget(int t, int x, int y) const {
    if (!EnemyPieceOn(t)) return false;
    const int kind = KindOf(pos_.koma[t].code);
    if (IsMajorOrKing(kind)) return true;
    if (kind == FU && !InPromotionZone(side_, y)) return false;
    return Held(x, y);
  }

  // Steppers use the step table without the steps along the line, while knights, lances, pawns and
  // rooks leave a diagonal with any move they have. A bishop or horse as blocker gets no moves
  // here.
  void StepOffTheDiagonal(int piece, RayStep line, int tx, int ty) {
    const PieceEntry& p = pos_.koma[piece];
    const int kind = KindOf(p.code);
    if (IsGoldLikeKind(kind) || kind == GI || kind == OU) return OffLineSteps(piece, line, tx, ty);
    if (kind == KE) return KnightSteps(piece, tx, ty);
    if (kind == KY) return LanceAdvances(piece, tx, ty);
    if (kind == FU) return PawnPush(piece, tx, ty);
    if (kind == RY) {
      // These are the dragon's two steps on the crossing diagonal: for a line of (1, 1) they are
      // (1, -1) and (-1, 1). Its straight moves follow in RookSlides.
      for (const RayStep& d : {RayStep{line.dx, -line.dy}, RayStep{-line.dx, line.dy}}) {
        const int x = p.x + d.dx, y = p.y + d.dy;
        if (OnBoard(x, y) && !OwnAt(pos_, side_, x, y)) Write(piece, x, y, 0, tx, ty);
      }
    }
    if (kind == HI || kind == RY) RookSlides(piece, tx, ty);
  }

  // The piece's steps that leave the line; a silver promotes where it may,
  // the king only where the enemy does not attack.
  void OffLineSteps(int piece, RayStep line, int tx, int ty) {
    const PieceEntry& p = pos_.koma[piece];
    const KindBoardSteps& steps = BoardStepsOf(p.code);
    for (int i = 0; i < steps.count; ++i) {
      const BoardStep& s = steps.steps[i];
      const int x = p.x + s.dx, y = p.y + s.dy;
      if (Parallel(s, line) || !OnBoard(x, y) || OwnAt(pos_, side_, x, y)) continue;
      if (KindOf(p.code) == OU && !SafeFor(pos_, side_, x, y)) continue;
      // Where promotion is allowed both forms are written, the promoting one first.
      if (MayPromote(side_, p.code, p.y, y)) Write(piece, x, y, 1, tx, ty);
      Write(piece, x, y, 0, tx, ty);
    }
  }

  void KnightSteps(int piece, int tx, int ty) {
    const PieceEntry& p = pos_.koma[piece];
    for (const int dx : {1, -1}) {
      const int x = p.x + dx, y = p.y + 2 * Forward(side_);
      if (!OnBoard(x, y) || OwnAt(pos_, side_, x, y)) continue;
      if (MayPromote(side_, p.code, p.y, y)) Write(piece, x, y, 1, tx, ty);
      // The move without promotion is left out on ranks where the knight could not stand.
      if (CanStandOn(side_, p.code, y)) Write(piece, x, y, 0, tx, ty);
    }
  }

  void LanceAdvances(int piece, int tx, int ty) {
    const PieceEntry& p = pos_.koma[piece];
    const int f = Forward(side_);
    const int zoneEdge = side_ == 0 ? 3 : 7;
    for (int y = p.y + f; OnBoard(p.x, y) && !OwnAt(pos_, side_, p.x, y); y += f) {
      const bool capture = !EmptyAt(pos_, p.x, y);
      Write(piece, p.x, y, InPromotionZone(side_, y) ? 1 : 0, tx, ty);
      // In the zone the lance normally promotes. The unpromoted move is added at the zone's edge
      // when the next square is empty and the last one is occupied: for side 0, on rank 3 with
      // rank 2 empty and a piece on rank 1.
      if (y == zoneEdge && EmptyAt(pos_, p.x, y + f) && !EmptyAt(pos_, p.x, y + 2 * f)) {
        Write(piece, p.x, y, 0, tx, ty);
      }
      if (capture) break;
    }
  }

  void PawnPush(int piece, int tx, int ty) {
    const PieceEntry& p = pos_.koma[piece];
    const int y = p.y + Forward(side_);
    // A pawn entering or moving within the zone is written only as promoting. An unpromoted pawn
    // cannot stand on the last rank, so the square ahead is on the board.
    if (!OwnAt(pos_, side_, p.x, y)) Write(piece, p.x, y, InPromotionZone(side_, y) ? 1 : 0, tx, ty);
  }

  void RookSlides(int piece, int tx, int ty) {
    const PieceEntry& p = pos_.koma[piece];
    const bool dragon = KindOf(p.code) == RY;
    for (const RayStep& d : kOrthogonalRays) {
      for (int x = p.x + d.dx, y = p.y + d.dy; OnBoard(x, y) && !OwnAt(pos_, side_, x, y); x += d.dx, y += d.dy) {
        const bool capture = !EmptyAt(pos_, x, y);
        // Where promotion is possible only that form is written. Otherwise a capture always
        // counts, and a quiet move only if the rook finds a target from the new square.
        if (MayPromote(side_, p.code, p.y, y)) {
          Write(piece, x, y, 1, tx, ty);
        } else if (capture || RookFindsATarget(x, y, d, dragon)) {
          Write(piece, x, y, 0, tx, ty);
        }
        if (capture) break;
      }
    }
  }

  bool RookFindsATarget(int x, int y, RayStep move, bool dragon) const {
    // Only the rays across the move are searched: for a move of (1, 0) they are (0, 1) and (0,
    // -1).
    const RayStep perpendicular[2] = {{move.dy, move.dx}, {-move.dy, -move.dx}};
    for (const RayStep& d : perpendicular) {
      int qx = x, qy = y;
      FirstBeyond(pos_, qx, qy, d);
      if (MajorOrHeldTarget(qx, qy)) return true;
      const bool forwardRay = d.dx == 0 && d.dy == Forward(side_);
      // A rook that has not promoted also counts as useful behind an own piece close to the far
      // edge, which it supports from there.
      if (!dragon && forwardRay && OwnPieceOn(CellAt(pos_, qx, qy)) && RanksFromFarEdge(side_, qy) <= 2) return true;
    }
    if (!dragon) return false;
    // A dragon also looks at the two squares diagonally ahead of its move: for (1, 0) these are
    // (1, 1) and (1, -1), for (0, -1) they are (1, -1) and (-1, -1).
    const RayStep beside[2] = {{move.dx != 0 ? move.dx : 1, move.dy != 0 ? move.dy : 1},
                               {move.dx != 0 ? move.dx : -1, move.dy != 0 ? move.dy : -1}};
    for (const RayStep& d : beside) {
      if (MajorOrHeldTarget(x + d.dx, y + d.dy)) return true;
    }
    return false;
  }

  bool MajorOrHeldTarget(int x, int y) const {
    const int n = CellAt(pos_, x, y);
    if (!EnemyPieceOn(n)) return false;
    return IsMajorOrKing(KindOf(pos_.koma[n].code)) || Held(x, y);
  }

  // Follows the file forward only. A pawn as blocker is refused because it cannot leave the file,
  // and an enemy lance is not taken as a target.
  void LanceDiscovery(int lance) {
    const PieceEntry& l = pos_.koma[lance];
    const RayStep ahead{0, Forward(side_)};
    int px = l.x, py = l.y;
    FirstBeyond(pos_, px, py, ahead);
    const int p = CellAt(pos_, px, py);
    if (!OwnPieceOn(p) || KindOf(pos_.koma[p].code) == FU) return;
    int tx = px, ty = py;
    FirstBeyond(pos_, tx, ty, ahead);
    const int t = CellAt(pos_, tx, ty);
    if (!EnemyPieceOn(t) || KindOf(pos_.koma[t].code) == KY) return;
    // An enemy pawn counts only when held, and in the endgame phase only if the lance itself
    // already stands in the promotion zone.
    if (KindOf(pos_.koma[t].code) == FU && (!Held(tx, ty) || (GamePhase == kEndgame && !InPromotionZone(side_, l.y)))) {
      return;
    }
    StepOffTheFile(p, ahead, tx, ty);
  }

  // Keeps only moves that leave the file. Rooks, knights and lances as blockers get no moves here.
  void StepOffTheFile(int piece, RayStep file, int tx, int ty) {
    const PieceEntry& p = pos_.koma[piece];
    const int kind = KindOf(p.code);
    if (IsGoldLikeKind(kind) || kind == OU) return OffLineSteps(piece, file, tx, ty);
    if (kind == GI) {
      // The silver's forward step would stay on the file, so only its diagonal steps are tried,
      // without promotion.
      for (const RayStep& d : kDiagonalRays) {
        const int x = p.x + d.dx, y = p.y + d.dy;
        if (OnBoard(x, y) && !OwnAt(pos_, side_, x, y)) Write(piece, x, y, 0, tx, ty);
      }
      return;
    }
    if (kind == UM) {
      // Of the horse's straight steps only the sideways ones leave the file; its diagonals follow
      // below.
      for (const int dx : {-1, 1}) {
        if (OnBoard(p.x + dx, p.y) && !OwnAt(pos_, side_, p.x + dx, p.y)) Write(piece, p.x + dx, p.y, 0, tx, ty);
      }
    }
    if (kind == KA || kind == UM) DiagonalSlides(piece, tx, ty);
  }

  void DiagonalSlides(int piece, int tx, int ty) {
    const PieceEntry& p = pos_.koma[piece];
    for (const RayStep& d : kDiagonalRays) {
      for (int x = p.x + d.dx, y = p.y + d.dy; OnBoard(x, y) && !OwnAt(pos_, side_, x, y); x += d.dx, y += d.dy) {
        // Unlike BishopOffTheFile, this writes every reachable square, and promotes wherever it
        // may.
        Write(piece, x, y, MayPromote(side_, p.code, p.y, y) ? 1 : 0, tx, ty);
        if (!EmptyAt(pos_, x, y)) break;
      }
    }
  }

  const EnginePosition& pos_;
  const int side_;
  const LineRecord* line_;
  const int depth_;
  MoveWriter out_;
};

}  // namespace

int GenAkiMoves(const EnginePosition& pos, const LineRecord* line, int depth, std::span<EngineMove> area) {
  return Aki(pos, line, depth, area).Generate();
}
