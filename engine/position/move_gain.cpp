/*
 * Scores a move as the change in the moving piece's own value plus, for a capture, the victim's
 * board value and the worth of one more such piece in hand. The two entry points share the helpers
 * and differ in whether piece values depend on the square.
 */
#include "engine/position/move_gain.h"

#include "engine/position/value_tables.h"

namespace {

bool PromotedAlready(int side, int moving, int fromY) {
  return (moving == HI || moving == KA) && InPromotionZone(side, fromY);
}

// Indexed by the count held before the capture, so a first pawn reads entry 0 and a third reads
// entry 2. BaseKind turns a captured TO (23) into FU (7), because promotion is lost in hand.
int HandGain(const EnginePosition& pos, int side, int captured) {
  const int kind = BaseKind(static_cast<uint8_t>(captured));
  return HandValue[kind][pos.mochigoma[side][kind]];
}

int After(int moving, int promote) { return promote ? moving | kPromotedBit : moving; }

}  // namespace

int MoveGain(const EnginePosition& pos, int side, int moving, int captured, int /*fromX*/, int fromY, int /*toX*/,
             int /*toY*/, int promote) {
  int gain = PromotedAlready(side, moving, fromY) ? 0 : PieceValue[After(moving, promote)] - PieceValue[moving];
  if (captured != KomaNASHI) gain += PieceValue[captured] + HandGain(pos, side, captured);
  return gain;
}

int MoveGainWeighted(const EnginePosition& pos, int side, int moving, int captured, int fromX, int fromY, int toX,
                     int toY, int promote) {
  int gain = PromotedAlready(side, moving, fromY) ? 0
                                                  : WeightedPieceValue(pos, After(moving, promote), side, toX, toY) -
                                                        WeightedPieceValue(pos, moving, side, fromX, fromY);
  if (captured != KomaNASHI) {
    // The victim is valued for its owner, on the square where it is taken.
    gain += WeightedPieceValue(pos, captured, side ^ 1, toX, toY) + HandGain(pos, side, captured);
  }
  return gain;
}
