/*
 * Generates the material moves of the quiescence search by two routes that share one short-lived
 * generator object. The full route walks the piece list and handles own pawns, own rooks and enemy
 * pieces that can be taken; the other walks the squares whose attacks the last move changed. Both
 * price a candidate, compare it with a threshold fixed at construction, and append the survivors
 * to the caller's area. Only the full route also passes its moves through the mate-threat filter.
 */
#include "engine/stages/capture_moves.h"

#include <algorithm>

#include "engine/position/move_gain.h"
#include "engine/position/move_records.h"
#include "engine/position/move_writer.h"
#include "engine/position/value_tables.h"
#include "engine/stages/last_move_changes.h"
#include "engine/stages/stage_terms.h"
#include "engine/stages/threat_filter.h"

const int CaptureThreshold[3][4] = {{50, 50, 100, 200}, {100, 100, 250, 400}, {200, 200, 400, 600}};

int CaptureThresholdFor(int phase, int quiescenceDepth) {
  // Both indexes are clamped, so a phase of 5 reads the last row and a depth of 7 the last column;
  // phase 1 at depth 2 gives 250.
  return CaptureThreshold[std::clamp(phase, 0, 2)][std::clamp(quiescenceDepth, 0, 3)];
}

namespace {

class CaptureMoves {
 public:
  CaptureMoves(const EnginePosition& pos, const LineRecord* line, int quiescenceDepth, std::span<EngineMove> area)
      : pos_(pos), line_(line), side_(pos.teban), threshold_(CaptureThresholdFor(GamePhase, quiescenceDepth)),
        out_(area) {}

  int All() {
    // Numbers 0 and 1 are the two kings, so a king is not looked up as a victim here, though it
    // can still capture as an attacker.
    for (int piece = 2; piece < kPieceCount; ++piece) {
      const PieceEntry& p = pos_.koma[piece];
      if (!OnBoard(p.x, p.y)) continue;
      if (p.code == (FU | kOwnerBit[side_])) {
        PawnPromotion(piece);
      } else if (p.code == (HI | kOwnerBit[side_]) && !InPromotionZone(side_, p.y)) {
        RookPromotion(piece);
      } else if (IsOwnedBy(p.code, side_ ^ 1) && DirectCount(pos_, side_, p.x, p.y) > 0) {
        Captures(p.x, p.y);
      }
    }
    return out_.Count();
  }

  // The change list holds the squares whose defence the last move changed.
  int OnChangedSquares() {
    for (const AttackChangeRecord* r = LastMoveChangeList(); r; r = r->next) {
      const int x = r->x, y = r->y;
      if (EnemyAt(pos_, side_, x, y)) {
        ChangedSquareCaptures(x, y);
      } else if (EmptyAt(pos_, x, y) && InPromotionZone(side_, y)) {
        PromotionsOnto(x, y);
      }
    }
    return out_.Count();
  }

 private:
  void PawnPromotion(int pawn) {
    const PieceEntry& p = pos_.koma[pawn];
    const int y = p.y + Forward(side_);
    if (!EmptyAt(pos_, p.x, y) || !InPromotionZone(side_, y)) return;
    // Nothing is captured on the empty square, so the value has to come from the promotion, less
    // what a recapture costs.
    if (ExchangeValue(pos_, side_, KomaNASHI, p.x, y, pawn) > threshold_ && Relevant(pawn, 1, p.x, y)) {
      out_.Add(BoardMoveRecord(pos_, pawn, p.x, y, 1, 0));
    }
  }

  // The deepest zone square on the rook's file up to the first piece that the
  // enemy does not attack. An undefended enemy piece there is taken by the
  // capture loop instead.
  void RookPromotion(int rook) {
    const PieceEntry& p = pos_.koma[rook];
    const int dy = Forward(side_);
    // The walk stops on the first square that is not empty, which is a blocker or lies beyond the
    // edge.
    int y = p.y + dy;
    while (EmptyAt(pos_, p.x, y)) y += dy;
    if (EnemyAt(pos_, side_, p.x, y) && DirectCount(pos_, side_ ^ 1, p.x, y) == 0) return;
    // Steps back from the blocker towards the rook. For side 0, with the rook on rank 8 and a
    // blocker on rank 1, ranks 2 and 3 are tried and rank 4 ends the loop.
    for (y -= dy; y != p.y && InPromotionZone(side_, y); y -= dy) {
      if (!SafeFor(pos_, side_, p.x, y)) continue;
      if (Relevant(rook, 1, p.x, y)) out_.Add(BoardMoveRecord(pos_, rook, p.x, y, 1, 0));
      // The first safe square settles it: if the threat filter rejects that one, no shallower
      // square is tried.
      return;
    }
  }

  // Against a defended piece the exchange decides; an undefended one is simply
  // won, so the gain of the capture itself is enough.
  void Captures(int x, int y) {
    const AttackRecord& r = AttacksAt(pos_, x, y);
    const int victim = KindOf(pos_.koma[pos_.ban[x][y]].code);
    const bool defended = r.direct[side_ ^ 1] > 0;
    for (int i = 0; i < r.direct[side_]; ++i) {
      const int attacker = r.slots[side_][i];
      const PieceEntry& a = pos_.koma[attacker];
      // A capture that may promote is written only as a promotion, so each attacker yields at most
      // one record per victim.
      const int promote = MayPromote(side_, a.code, a.y, y) ? 1 : 0;
      const int value = defended ? ExchangeValue(pos_, side_, victim, x, y, attacker) : Gain(a, victim, x, y, promote);
      // The comparison is strict: with a threshold of 50, a value of 50 is dropped and 51 is kept.
      if (value > threshold_ && Relevant(attacker, promote, x, y)) {
        out_.Add(BoardMoveRecord(pos_, attacker, x, y, promote, 0));
      }
    }
  }

  int Gain(const PieceEntry& a, int victim, int x, int y, int promote) const {
    const int moving = KindOf(a.code);
    return GamePhase == 0 ? MoveGain(pos_, side_, moving, victim, a.x, a.y, x, y, promote)
                          : MoveGainWeighted(pos_, side_, moving, victim, a.x, a.y, x, y, promote);
  }

  void ChangedSquareCaptures(int x, int y) {
    const AttackRecord& r = AttacksAt(pos_, x, y);
    const int victim = KindOf(pos_.koma[pos_.ban[x][y]].code);
    for (int i = 0; i < r.direct[side_]; ++i) {
      const int attacker = r.slots[side_][i];
      const PieceEntry& a = pos_.koma[attacker];
      // Unlike the full route, the exchange value is used even when the victim is undefended.
      if (ExchangeValue(pos_, side_, victim, x, y, attacker) > threshold_) {
        out_.Add(BoardMoveRecord(pos_, attacker, x, y, MayPromote(side_, a.code, a.y, y) ? 1 : 0, 0));
      }
    }
  }

  void PromotionsOnto(int x, int y) {
    const AttackRecord& r = AttacksAt(pos_, x, y);
    for (int i = 0; i < r.direct[side_]; ++i) {
      const int attacker = r.slots[side_][i];
      const PieceEntry& a = pos_.koma[attacker];
      const bool pawn = a.code == (FU | kOwnerBit[side_]);
      const bool rook = a.code == (HI | kOwnerBit[side_]) && !InPromotionZone(side_, a.y);
      // A pawn must beat the threshold, while a rook needs only a safe square; each listed square
      // is judged alone, with no search for the deepest one.
      if ((pawn && ExchangeValue(pos_, side_, KomaNASHI, x, y, attacker) > threshold_) ||
          (rook && SafeFor(pos_, side_, x, y))) {
        out_.Add(BoardMoveRecord(pos_, attacker, x, y, 1, 0));
      }
    }
  }

  bool Relevant(int piece, int promote, int x, int y) const {
    return KeptByThreatMode(pos_, line_, piece, promote, 0, x, y);
  }

  const EnginePosition& pos_;
  const LineRecord* line_;
  const int side_;
  const int threshold_;
  MoveWriter out_;
};

}  // namespace

int GenCaptureMoves(const EnginePosition& pos, const LineRecord* line, int quiescenceDepth,
                    std::span<EngineMove> area) {
  return CaptureMoves(pos, line, quiescenceDepth, area).All();
}

int GenChangedSquareMoves(const EnginePosition& pos, int quiescenceDepth, std::span<EngineMove> area) {
  // The null line is acceptable because this route never reaches the threat filter, the only user
  // of the line.
  return CaptureMoves(pos, nullptr, quiescenceDepth, area).OnChangedSquares();
}
