/*
 * Builds candidate replies to the opponent's threats by running several generators into one buffer
 * supplied by the caller. GenRefuteMoves unpacks the threats and the side's stored reply and feeds
 * them to Refute, whose writer collects the records. The nested generators write into the writer's
 * remaining space and return a count, which Advance must take in before the next one writes. The
 * sources overlap, so the records are compacted in place at the end and their order is not kept.
 */
#include "engine/stages/refute_moves.h"

#include <cstdlib>
#include <initializer_list>

#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/move_records.h"
#include "engine/position/move_tables.h"
#include "engine/position/move_writer.h"
#include "engine/position/ray_steps.h"
#include "engine/stages/defend_moves.h"
#include "engine/stages/escape_moves.h"
#include "engine/stages/stage_terms.h"

namespace {

constexpr int kNearTheRoot = 4;

class Refute {
 public:
  Refute(const EnginePosition& pos, int ply, int depth, std::span<EngineMove> area)
      : pos_(pos), side_(pos.teban), ply_(ply), depth_(depth), out_(area) {}

  void Answer(const EngineMove& threat) {
    const int tx = threat.to_x, ty = threat.to_y;
    if (!OnBoard(tx, ty)) return;
    if (!IsDrop(threat)) Escape(threat);
    if (!PawnTakesAMajorOrGeneral(threat)) out_.Advance(GenDefendMoves(pos_, tx, ty, depth_, 0, out_.Rest()));
    if (ply_ <= kNearTheRoot) {
      out_.Advance(GenLineSupportMoves(pos_, tx, ty, out_.Rest()));
      if (IsDrop(threat) && EmptyAt(pos_, tx, ty)) BlockingDrop(tx, ty);
      Interpositions(tx, ty);
    }
  }

  // The pieces that the piece threat 2 takes protects, where the reply may
  // have moved it from.
  void ProtectedPieces(const EngineMove& threat, const EngineMove& reply) {
    const int captured = KindOf(threat.his_koma);
    if (captured == KomaNASHI || captured == FU || captured == KY) return;
    int sx = threat.to_x, sy = threat.to_y;
    // The position is the one before the reply, so a piece the reply brings to the target still
    // stands on its origin. If the reply goes from (7,7) to (6,6) and threat 2 takes on (6,6), the
    // lookup uses (7,7).
    if (!IsPass(reply) && reply.to_x == sx && reply.to_y == sy) sx = reply.from_x, sy = reply.from_y;
    if (!OnBoard(sx, sy)) return;
    out_.Advance(GenAttackedPieceMoves(pos_, sx, sy, out_.Rest()));
    if (ply_ == 2 && PieceIs(pos_, side_, RY, sx, sy)) DragonAside(sx, sy);
  }

  // The stored reply was found in a variation that began with a pass, so it is tested against this
  // position before it is kept.
  void Reply(const EngineMove& reply) {
    if (!IsPass(reply) && IsValidMove(pos_, reply)) out_.Add(reply);
  }

  MoveWriter& out() { return out_; }

 private:
  void Escape(const EngineMove& threat) {
    const int tx = threat.to_x, ty = threat.to_y;
    // Equal distances in file and rank mean the attack runs along a diagonal: from (2,2) to (8,8)
    // both are 6. A promoted bishop stepping from (5,4) to (5,5) gives 0 and 1 and falls through
    // to the general escapes.
    const bool diagonal = std::abs(threat.from_x - tx) == std::abs(threat.from_y - ty);
    if (BaseKind(threat.my_koma) == KA && PieceIs(pos_, side_, KA, tx, ty) && diagonal) {
      out_.Advance(GenDiagonalEscapeMoves(pos_, tx, ty, threat.from_x, threat.from_y, 0, out_.Rest()));
    } else if (!EmptyAt(pos_, tx, ty)) {
      out_.Advance(GenEscapeMoves(pos_, tx, ty, depth_, 0, 0, 0, out_.Rest()));
    }
  }

  // A pawn taking a rook, bishop, gold or silver is answered by the exchange,
  // not by defending the square.
  static bool PawnTakesAMajorOrGeneral(const EngineMove& threat) {
    if (IsDrop(threat) || KindOf(threat.my_koma) != FU || threat.his_koma == KomaNASHI) return false;
    const int captured = BaseKind(threat.his_koma);
    return captured == HI || captured == KA || captured == KI || captured == GI;
  }

  // The cheapest piece that fills the square before the enemy drops there; a
  // gold or bishop only beside the own king.
  void BlockingDrop(int x, int y) {
    for (const int kind : {FU, KY, KE}) {
      if (CanDropOn(pos_, side_, kind, x, y)) return Drop(kind, x, y);
    }
    // From here a count in hand is enough: Answer has checked that the square is empty, and
    // silvers, golds and bishops may be dropped on any rank.
    if (pos_.mochigoma[side_][GI] > 0) return Drop(GI, x, y);
    const PieceEntry& king = pos_.koma[side_];
    if (!OnBoard(king.x, king.y) || Chebyshev(king.x, king.y, x, y) > 1) return;
    if (pos_.mochigoma[side_][KI] > 0) return Drop(KI, x, y);
    if (pos_.mochigoma[side_][KA] > 0) Drop(KA, x, y);
  }

  void Drop(int kind, int x, int y) { out_.Add(DropRecord(pos_, side_, kind, x, y, 0)); }

  void Interpositions(int x, int y) {
    const AttackRecord& r = AttacksAt(pos_, x, y);
    for (int i = 0; i < r.direct[side_ ^ 1]; ++i) {
      const PieceEntry& a = pos_.koma[r.slots[side_ ^ 1][i]];
      const int kind = KindOf(a.code);
      const bool line =
          BaseKind(a.code) == HI || (BaseKind(a.code) == KA && Chebyshev(a.x, a.y, x, y) >= 2) || kind == KY;
      if (!line) continue;
      const int dx = Sign(a.x - x), dy = Sign(a.y - y);
      // Visits the squares strictly between the two: a rook on (5,2) attacking (5,6) gives (5,5),
      // (5,4) and (5,3), and an adjacent attacker gives none.
      for (int qx = x + dx, qy = y + dy; qx != a.x || qy != a.y; qx += dx, qy += dy) {
        if (EmptyAt(pos_, qx, qy) && DirectCount(pos_, side_, qx, qy) > 0) Interpose(qx, qy);
      }
    }
  }

  // A pawn push when the square stays defended behind it, then the cheapest
  // drop (never a rook or bishop).
  void Interpose(int x, int y) {
    const int behind = y - Forward(side_);
    // The pawn is itself one of the direct defenders of the square in front of it, so two are
    // needed for one to remain after the push.
    if (DirectCount(pos_, side_, x, y) >= 2 && PieceIs(pos_, side_, FU, x, behind)) {
      out_.Add(BoardMoveRecord(pos_, pos_.ban[x][behind], x, y, InPromotionZone(side_, y) ? 1 : 0, 0));
    }
    for (const int kind : {FU, KY, KE, GI, KI}) {
      if (CanDropOn(pos_, side_, kind, x, y)) return Drop(kind, x, y);
    }
  }

  // The dragon keeps to its rank and file: the farthest square of one of its
  // lines that the enemy does not attack.
  void DragonAside(int sx, int sy) {
    const int dragon = pos_.ban[sx][sy];
    // Rays are tried in table order and the first with a usable square ends the search, so at most
    // one move is added, not the longest over all rays.
    for (const RayStep& d : kOrthogonalRays) {
      int x = sx + d.dx, y = sy + d.dy;
      while (EmptyAt(pos_, x, y)) x += d.dx, y += d.dy;
      // Walks back from the square that stopped the ray, so an enemy piece there can be captured,
      // while an own piece or the edge is passed over. With the dragon on (2,8) and an own piece
      // on (2,3), (2,4) is the first square tested for safety.
      for (; x != sx || y != sy; x -= d.dx, y -= d.dy) {
        if (OnBoard(x, y) && !OwnAt(pos_, side_, x, y) && SafeFor(pos_, side_, x, y)) {
          out_.Add(BoardMoveRecord(pos_, dragon, x, y, 0, 0));
          return;
        }
      }
    }
  }

  const EnginePosition& pos_;
  const int side_;
  const int ply_;
  const int depth_;
  MoveWriter out_;
};

// Overwrites each duplicate with the last record and looks at that place again.
int RemoveDuplicates(std::span<EngineMove> moves) {
  size_t count = moves.size();
  for (size_t i = 1; i < count;) {
    bool duplicate = false;
    for (size_t j = 0; j < i && !duplicate; ++j) duplicate = SameStageMove(moves[j], moves[i]);
    if (!duplicate) {
      ++i;
      continue;
    }
    // For A B A C, the second A at index 2 is replaced by C and the count falls to 3. The index
    // stays at 2 because C may be a duplicate as well.
    moves[i] = moves[--count];
  }
  return static_cast<int>(count);
}

bool IsLineStep(const RayStep& d) { return d.dx == 0 || d.dy == 0; }

template <size_t N>
void FirstPiecesOnLines(const EnginePosition& pos, int x, int y, const RayStep (&lines)[N], auto&& visit) {
  for (const RayStep& d : lines) {
    int qx = x + d.dx, qy = y + d.dy;
    while (EmptyAt(pos, qx, qy)) qx += d.dx, qy += d.dy;
    // The stopping square may be off the board, so the visitor has to filter it.
    visit(qx, qy);
  }
}

}  // namespace

int GenRefuteMoves(const EnginePosition& pos, const ThreatList& threats, int ply, int nominalDepth,
                   std::span<EngineMove> area) {
  Refute refute(pos, ply, nominalDepth - ply, area);
  EngineMove reply{};
  UnpackMove(pos, threats.count >= 2 ? threats.moves[1] : kNoMove, reply);
  for (const int i : {0, 2}) {
    if ((i == 2 && threats.count < 3) || threats.moves[i] == kNoMove) continue;
    EngineMove threat{};
    UnpackMove(pos, threats.moves[i], threat);
    refute.Answer(threat);
    if (i == 2) refute.ProtectedPieces(threat, reply);
  }
  refute.Reply(reply);
  return RemoveDuplicates(refute.out().Written());
}

int GenLineSupportMoves(const EnginePosition& pos, int x, int y, std::span<EngineMove> area) {
  const int side = pos.teban;
  MoveWriter out(area);
  const AttackRecord& r = AttacksAt(pos, x, y);
  for (int i = 0; i < r.direct[side]; ++i) {
    const PieceEntry& a = pos.koma[r.slots[side][i]];
    // A knight's jump has no line: its offset of one file and two ranks would reduce to a diagonal
    // step.
    if (KindOf(a.code) == KE || KindOf(a.code) == OU) continue;
    const RayStep d{Sign(x - a.x), Sign(y - a.y)};
    const int wanted = IsLineStep(d) ? HI : KA;
    for (int qx = a.x + d.dx, qy = a.y + d.dy; EmptyAt(pos, qx, qy); qx += d.dx, qy += d.dy) {
      const AttackRecord& q = AttacksAt(pos, qx, qy);
      for (int j = 0; j < q.direct[side]; ++j) {
        const int piece = q.slots[side][j];
        const PieceEntry& b = pos.koma[piece];
        const int bx = Sign(qx - b.x), by = Sign(qy - b.y);
        // Skips a piece that already reaches the square along the same line from either end, the
        // defender itself included, since it would add no second direction.
        if (BaseKind(b.code) != wanted || (bx == d.dx && by == d.dy) || (bx == -d.dx && by == -d.dy)) continue;
        const bool promote = KindOf(b.code) == wanted && MayPromote(side, b.code, b.y, qy);
        out.Add(BoardMoveRecord(pos, piece, qx, qy, promote ? 1 : 0, 0));
      }
    }
  }
  return out.Count();
}

int GenAttackedPieceMoves(const EnginePosition& pos, int x, int y, std::span<EngineMove> area) {
  const int side = pos.teban;
  MoveWriter out(area);
  const auto movesOf = [&](int qx, int qy) {
    if (CellAt(pos, qx, qy) < kPieceCount && OwnAt(pos, side, qx, qy)) {
      out.Advance(GenSquareMoves(pos, qx, qy, out.Rest()));
    }
  };
  if (CellAt(pos, x, y) >= kPieceCount) return 0;
  const int kind = KindOf(CodeAt(pos, x, y));
  if (kind == HI || kind == RY) {
    FirstPiecesOnLines(pos, x, y, kOrthogonalRays, movesOf);
  } else if (kind == KA || kind == UM) {
    FirstPiecesOnLines(pos, x, y, kDiagonalRays, movesOf);
  } else if (kind == KE) {
    // For side 0 a knight on (5,7) protects (4,5) and (6,5).
    for (const int qx : {x - 1, x + 1}) movesOf(qx, y + 2 * Forward(side));
  } else if (kind == GI || IsGoldLikeKind(kind)) {
    const KindSteps& steps = StepTable[kind];
    for (int i = 0; i < steps.count; ++i) {
      movesOf(x + steps.vectors[i].file, y + ForwardToBoard(side, steps.vectors[i].forward));
    }
  }
  return out.Count();
}
