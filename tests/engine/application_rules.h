#pragma once

// The engine's positions and moves judged by the application's own rules:
// what the engine claims about a move (a mate, a legal evasion) is checked
// against the rules the game is played by.

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/search/board_conversion.h"
#include "record/kyokumen.h"
#include "tools/devkit/usi_move.h"

namespace engine_test {

inline Kyokumen KyokumenOf(const EnginePosition& pos) {
  Kyokumen k;
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x >= 1) k.At(p.x, p.y) = static_cast<int8_t>(KomaEngineToApp(p.code));
  }
  for (int side = 0; side < 2; ++side) {
    for (int kind = HI; kind <= FU; ++kind) k.MochigomaSlot(side, 8 - kind) = pos.mochigoma[side][kind];
  }
  k.teban = pos.teban;
  k.RecountKomabako();
  return k;
}

inline Sashite SashiteOf(const EnginePosition& pos, const EngineMove& m) {
  const int side = pos.teban;
  if (IsDrop(m)) {
    return Sashite(side == 0 ? kFromSenteHand : kFromGoteHand, 8 - BaseKind(m.my_koma), m.to_x, m.to_y,
                   KomaEngineToApp(m.my_koma), 0, 0, kSashiteMove);
  }
  return Sashite(m.from_x, m.from_y, m.to_x, m.to_y, KomaEngineToApp(m.my_koma), KomaEngineToApp(m.his_koma), m.naru,
                 kSashiteMove);
}

// The move is legal and leaves the opponent in check without a legal reply.
inline bool MatesByTheRules(const EnginePosition& pos, const EngineMove& m) {
  Kyokumen k = KyokumenOf(pos);
  const Sashite s = SashiteOf(pos, m);
  if (!devkit::IsLegal(k, s)) return false;
  k.Move(s);
  return k.IsOute(k.teban) && !k.HasLegalSashite();
}

// Some legal move of the side to move mates.
inline bool HasMateInOneByTheRules(const EnginePosition& pos) {
  const Kyokumen k = KyokumenOf(pos);
  Sashite moves[kSashiteListCapacity];
  const int n = devkit::LegalMoves(k, moves);
  for (int i = 0; i < n; ++i) {
    Kyokumen after = k;
    after.Move(moves[i]);
    if (after.IsOute(after.teban) && !after.HasLegalSashite()) return true;
  }
  return false;
}

}  // namespace engine_test
