/*
 * Scores a position by the worth and placement of board and hand pieces, either from scratch or by
 * updating a carried score for one move. EvaluateStatic takes the difference of two full side
 * totals. EvalDelta and EvalDeltaPhase rebuild the same MoveFacts from the position after or
 * before the move and hand them to Delta, which holds the update arithmetic. Both paths lean on
 * GamePhase and the current king-relative tables, so a carried score fits only while these stay as
 * they were when it was first computed.
 */
#include "engine/eval/evaluation.h"

#include <cstdlib>

#include "engine/position/piece_square_tables.h"
#include "engine/position/value_tables.h"

// Entry i is the charge for piece number i + 1, so one more or one fewer piece changes the total
// by a single entry.
const int32_t HandCountPenalty[kHandCountEntries] = {0,   5,   115, 155, 180, 180, 180, 180, 180, 180,
                                                     180, 180, 180, 180, 180, 180, 180, 180, 180, 180};

namespace {

// HandValue[kind][i] is what piece number i + 1 of a kind adds, so Delta can follow a drop or a
// capture with one entry instead of a new sum.
int HandTotal(const EnginePosition& pos, int side) {
  int total = 0;
  for (int kind = HI; kind <= FU; ++kind) {
    for (int i = 0; i < pos.mochigoma[side][kind]; ++i) total += HandValue[kind][i];
  }
  for (int i = 0; i < pos.nonPawnInHand[side]; ++i) total -= HandCountPenalty[i];
  return total;
}

int BoardTotal(const EnginePosition& pos, int side) {
  int total = 0;
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x < 1 || SideOf(p.code) != side) continue;
    const int kind = KindOf(p.code);
    total += WeightedPieceValue(pos, kind, side, p.x, p.y) + PieceSquareValue(side, kind, p.x, p.y);
  }
  return total;
}

// What a move changes, read from the position before or after it: the
// pieces not touched by the move stand on the same squares in both.
struct MoveFacts {
  const EnginePosition& pos;
  // Tells KingMoveRevaluation whether a captured piece still stands on the board in pos.
  bool posIsBefore;
  const EngineMove& move;
  int mover;
  PieceEntry moverKingBefore;
  PieceEntry moverKingAfter;
  PieceEntry otherKing;
  int handBefore;     // the mover's count of the dropped or captured base kind
  int nonPawnBefore;  // the mover's pieces in hand other than pawns
};

int Value(int kind, int side, int x, int y, const PieceEntry& ownKing, const PieceEntry& enemyKing) {
  return WeightedPieceValue(kind, side, x, y, ownKing, enemyKing);
}

// In the endgame the opponent's silvers and knights near the moving king are
// valued again too. The test reads the attack value as a piece of the moving
// side would have it, against the moving side's own king before the move.
bool NearTheMovingKing(const MoveFacts& f, int kind, const PieceEntry& p) {
  // The rank difference is positive for a piece in front of the king as the mover sees it; adding
  // 8 turns -8 to 8 into a row from 0 to 16.
  const PieceEntry& king = f.moverKingBefore;
  const int beyond = f.mover == 0 ? king.y - p.y : p.y - king.y;
  const int value = CurrentKingValues.enemy[WeightRow[kind]][beyond + 8][std::abs(p.x - king.x)];
  return value > (kind == GI ? 469 : 99);
}

// The change of the score (non-mover's view) from valuing pieces against
// the king's new square.
int KingMoveRevaluation(const MoveFacts& f) {
  const int other = 1 - f.mover;
  int change[2] = {0, 0};
  for (int n = KindFirstPiece[KI]; n < kPieceCount; ++n) {
    const PieceEntry& p = f.pos.koma[n];
    // In the position before the move the captured piece is still listed on its square. Delta has
    // already taken its value out, so it must not be valued again here.
    if (p.x < 1 || (f.posIsBefore && n == f.move.his_Number)) continue;
    const int kind = KindOf(p.code);
    const int side = SideOf(p.code);
    const bool revalued = IsGoldLikeKind(kind) || (GamePhase == 2 && side == other && (kind == GI || kind == KE) &&
                                                   NearTheMovingKing(f, kind, p));
    if (!revalued) continue;
    // A piece of the mover sees its own king move, a piece of the opponent its enemy king; the
    // other king is the same before and after.
    const bool mine = side == f.mover;
    const PieceEntry& ownBefore = mine ? f.moverKingBefore : f.otherKing;
    const PieceEntry& ownAfter = mine ? f.moverKingAfter : f.otherKing;
    const PieceEntry& enemyBefore = mine ? f.otherKing : f.moverKingBefore;
    const PieceEntry& enemyAfter = mine ? f.otherKing : f.moverKingAfter;
    change[side] +=
        Value(kind, side, p.x, p.y, ownAfter, enemyAfter) - Value(kind, side, p.x, p.y, ownBefore, enemyBefore);
  }
  return change[other] - change[f.mover];
}

// The score is in the non-mover's view, so what the mover gains is subtracted and what it loses is
// added.
int Delta(const MoveFacts& f, int score) {
  const EngineMove& m = f.move;
  const int mover = f.mover;
  const int other = 1 - mover;
  if (IsDrop(m)) {
    const int kind = BaseKind(m.my_koma);
    // The drop gives up the last entry counted: with three pawns in hand, HandValue[FU][2]. A
    // third non-pawn piece likewise gives back penalty entry 2, which is 115.
    score += HandValue[kind][f.handBefore - 1];
    if (kind != FU) score -= HandCountPenalty[f.nonPawnBefore - 1];
    score -= Value(kind, mover, m.to_x, m.to_y, f.moverKingAfter, f.otherKing);
    return score - PieceSquareValue(mover, kind, m.to_x, m.to_y);
  }
  const int oldKind = KindOf(m.my_koma);
  const int newKind = m.naru ? oldKind | kPromotedBit : oldKind;
  score += PieceSquareValue(mover, oldKind, m.from_x, m.from_y) - PieceSquareValue(mover, newKind, m.to_x, m.to_y);
  score += Value(oldKind, mover, m.from_x, m.from_y, f.moverKingBefore, f.otherKing) -
           Value(newKind, mover, m.to_x, m.to_y, f.moverKingAfter, f.otherKing);
  if (m.his_koma != KomaNASHI) {
    const int captured = KindOf(m.his_koma);
    const int base = BaseKind(m.his_koma);
    // The victim is taken out against the mover's king on its old square, as it was counted before
    // the move, even if the king itself captures. It leaves the board at its promoted worth but
    // enters the hand as its base kind.
    score -= Value(captured, other, m.to_x, m.to_y, f.otherKing, f.moverKingBefore);
    score -= HandValue[base][f.handBefore];
    if (base != FU) score += HandCountPenalty[f.nonPawnBefore];
    score -= PieceSquareValue(other, captured, m.to_x, m.to_y);
  }
  if (oldKind == OU && GamePhase != 0) score += KingMoveRevaluation(f);
  return score;
}

// The callers read a result of 0 as a move that leaves the hand unchanged.
int HandKindOf(const EngineMove& m) { return IsDrop(m) ? BaseKind(m.my_koma) : BaseKind(m.his_koma); }

}  // namespace

int EvaluateStatic(const EnginePosition& pos) {
  int total[2];
  for (int side = 0; side < 2; ++side) total[side] = BoardTotal(pos, side) + HandTotal(pos, side);
  return total[pos.teban] - total[1 - pos.teban];
}

int EvalDeltaPhase(const EnginePosition& before, const EngineMove& move, int score) {
  if (IsPass(move)) return score;
  const int mover = SideOf(move.my_koma);
  const PieceEntry& king = before.koma[mover];
  const bool kingMove = KindOf(move.my_koma) == OU;
  // The position still shows the king on its old square, so its new one is taken from the move.
  const PieceEntry kingAfter = kingMove ? PieceEntry{move.to_x, move.to_y, king.code} : king;
  const int kind = HandKindOf(move);
  const MoveFacts facts{before,
                        true,
                        move,
                        mover,
                        king,
                        kingAfter,
                        before.koma[1 - mover],
                        kind ? before.mochigoma[mover][kind] : 0,
                        before.nonPawnInHand[mover]};
  return Delta(facts, score);
}

int EvalDelta(const EngineMove& move, const EnginePosition& after, int score) {
  if (IsPass(move)) return score;
  const int mover = SideOf(move.my_koma);
  const PieceEntry& king = after.koma[mover];
  const bool kingMove = KindOf(move.my_koma) == OU;
  const PieceEntry kingBefore = kingMove ? PieceEntry{move.from_x, move.from_y, king.code} : king;
  const int kind = HandKindOf(move);
  // A drop took one from the hand, a capture added one.
  const int handChange = IsDrop(move) ? 1 : -1;
  // Undoes the move's effect on the hand: one pawn left after a drop means two before, three after
  // a capture means two. Pawns leave the non-pawn count alone.
  const int handBefore = kind ? after.mochigoma[mover][kind] + handChange : 0;
  const int nonPawnBefore = after.nonPawnInHand[mover] + (kind && kind != FU ? handChange : 0);
  const MoveFacts facts{after, false, move, mover, kingBefore, king, after.koma[1 - mover], handBefore, nonPawnBefore};
  return Delta(facts, score);
}
