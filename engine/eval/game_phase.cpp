/*
 * Measures how far the game has progressed as a capped sum over hands, pawns and board pieces, and
 * turns that number into one of three phases by table.
 */
#include "engine/eval/game_phase.h"

#include <algorithm>

namespace {

bool InEnemyCamp(int side, int rank) { return side == 0 ? rank <= 3 : rank >= 7; }

// Pawns in hand, in the enemy camp, or facing a pawn (each of the two).
int PawnCount(const EnginePosition& pos) {
  int count = pos.mochigoma[0][FU] + pos.mochigoma[1][FU];
  for (int n = KindFirstPiece[FU]; n < KindFirstPiece[FU] + KindPieceCount[FU]; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x < 1 || KindOf(p.code) != FU) continue;
    const int side = SideOf(p.code);
    if (InEnemyCamp(side, p.y)) {
      ++count;
    } else {
      const int front = pos.ban[p.x][p.y + (side == 0 ? -1 : 1)];
      if (front < kEmptyPiece && KindOf(pos.koma[front].code) == FU) ++count;
    }
  }
  return count;
}

}  // namespace

int CalcSrate(const EnginePosition& pos, const int strategies[2]) {
  int hand = 0;
  for (int kind : {HI, KI, GI, KE, KY}) hand += pos.mochigoma[0][kind] + pos.mochigoma[1][kind];
  const int mover = strategies[pos.teban];
  const int bishops = mover == 2 || mover == 10 ? 0 : pos.mochigoma[0][KA] + pos.mochigoma[1][KA];
  // Half points are cut off here: three counted pawns, one gold and one counted bishop in hand
  // give 1.5 + 3 + 1 = 5.5, so 5.
  int s = static_cast<int>(0.5 * PawnCount(pos) + 3 * hand + bishops);
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x < 1) continue;
    if (IsPromotedCode(p.code)) {
      s += 3;
    } else if (InEnemyCamp(SideOf(p.code), p.y)) {
      s += KindOf(p.code) == FU ? 1 : 3;
    }
  }
  return std::min(s, kMaxSrate);
}

int PhaseOfSrate(int srate) {
  constexpr int kPhaseBySrate[12] = {0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  // The index is srate / 4: 11 still reads entry 2, phase 1, while the cap of 45 reads entry 11,
  // the last one.
  return kPhaseBySrate[std::clamp(srate, 0, kMaxSrate) / 4];
}
