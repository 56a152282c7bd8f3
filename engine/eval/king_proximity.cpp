/*
 * Weighs how closely a side's pieces stand around its king and turns the weighted sum into a
 * charge. KingProximitySum builds the sum from scratch, UpdateKingProximity carries it through a
 * move by swapping single terms, and ProximityCharge prices the result. Both sums go through Term,
 * so a piece leaves with the same weight it came in with as long as its king has not moved.
 */
#include "engine/eval/king_proximity.h"

#include <cmath>
#include <cstdlib>

// clang-format off
const double ProximityWeight[17][9] = {
    {}, {},                                            // -8, -7
    {0.04},                                            // -6
    {0.13, 0.11, 0.08, 0.03},                          // -5
    {0.32, 0.3, 0.27, 0.18, 0.11, 0.04},               // -4
    {0.5, 0.48, 0.43, 0.37, 0.26, 0.18, 0.06},         // -3
    {0.72, 0.7, 0.67, 0.61, 0.46, 0.29, 0.08},         // -2
    {0.96, 0.94, 0.89, 0.78, 0.57, 0.37, 0.09},        // -1
    {1.0, 1.0, 0.93, 0.81, 0.59, 0.38, 0.09},          // 0
    {0.88, 0.83, 0.65, 0.55, 0.38, 0.18, 0.04},        // +1
    {0.54, 0.51, 0.41, 0.35, 0.14, 0.02},              // +2
    {0.29, 0.26, 0.15, 0.03},                          // +3
    {0.11, 0.02},                                      // +4
    {}, {}, {}, {},                                    // +5 to +8
};
// clang-format on

// clang-format off
const double ProximityPieceWeight[32] = {
    0, 0, 0, 5.0, 4.9, 2.4, 2.0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 5.0, 5.0, 5.0, 5.0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

namespace {

// The term of a piece of `kind` of `side` on (x, y) with its king on (kx, ky).
double Term(int kind, int side, int x, int y, int kx, int ky) {
  // A piece one rank in front of its king and one file aside has behind = -1, so it reads row 7,
  // column 1: 0.94 times the weight of its kind.
  const int behind = side == 0 ? y - ky : ky - y;
  return ProximityWeight[behind + 8][std::abs(x - kx)] * ProximityPieceWeight[kind];
}

}  // namespace

double KingProximitySum(const EnginePosition& pos, int side) {
  const PieceEntry& king = pos.koma[side];
  if (king.x < 1) return 0.0;
  double sum = 0.0;
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x >= 1 && SideOf(p.code) == side) sum += Term(KindOf(p.code), side, p.x, p.y, king.x, king.y);
  }
  return sum;
}

void UpdateKingProximity(int side, const EnginePosition& pos, const EngineMove& move, double sums[2]) {
  if (IsPass(move)) return;
  const PieceEntry& king = pos.koma[side];
  if (KindOf(move.my_koma) == OU) {
    for (int n = KindFirstPiece[KI]; n < KindFirstPiece[KI] + KindPieceCount[KI]; ++n) {
      const PieceEntry& p = pos.koma[n];
      if (p.x < 1 || SideOf(p.code) != side) continue;
      const int kind = KindOf(p.code);
      sums[side] += Term(kind, side, p.x, p.y, king.x, king.y) - Term(kind, side, p.x, p.y, move.from_x, move.from_y);
    }
    return;
  }
  const int other = 1 - side;
  const PieceEntry& otherKing = pos.koma[other];
  // Handled before the check of the mover's own king, so the opponent's sum loses the captured
  // piece even when the mover has no king on the board.
  if (move.his_koma != KomaNASHI && otherKing.x >= 1) {
    sums[other] -= Term(KindOf(move.his_koma), other, move.to_x, move.to_y, otherKing.x, otherKing.y);
  }
  if (king.x < 1) return;
  const int kind = KindOf(move.my_koma);
  // A dropped piece has no square to leave, so it only adds its new term.
  if (!IsDrop(move)) sums[side] -= Term(kind, side, move.from_x, move.from_y, king.x, king.y);
  const int newKind = move.naru ? kind | kPromotedBit : kind;
  sums[side] += Term(newKind, side, move.to_x, move.to_y, king.x, king.y);
}

int ProximityCharge(double sum) {
  constexpr double kChargeByDistance[11] = {18.0, 18.4, 18.8, 19.2, 19.6, 20.0, 21.6, 23.2, 24.8, 26.4, 28.0};
  // The band comes from the truncated sum, the charge from the exact one: 16.5 gives distance 3
  // and 2.5 x 19.2 = 48, while 21.5 gives distance 2 and 2.5 x 18.8 = 47.
  const int distance = std::abs(static_cast<int>(sum) - 19);
  const double c = distance > 10 ? 29.6 : kChargeByDistance[distance];
  return static_cast<int>(std::fabs(sum - 19.0) * c);
}
