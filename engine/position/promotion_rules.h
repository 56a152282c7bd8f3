#pragma once

#include <cstdint>

#include "engine/position/piece_code.h"

// The promotion choices of a board move and the ranks a piece may stand on:
// the check and evasion generators write the promoting record of a move
// first, then the non-promoting one where the piece may stay unpromoted.

constexpr bool MayPromote(int side, uint8_t code, int fromY, int toY) {
  return CanPromoteKind(code) && (InPromotionZone(side, fromY) || InPromotionZone(side, toY));
}

// False on the dead ranks of an unpromoted knight, lance or pawn, where it
// could never move again (nor be dropped).
constexpr bool CanStandOn(int side, uint8_t code, int y) {
  const int kind = KindOf(code);
  const int deadRanks = kind == KE ? 2 : (kind == KY || kind == FU) ? 1 : 0;
  return RanksFromFarEdge(side, y) > deadRanks;
}
