#pragma once

// The engine's positions and moves judged by the application's own rules:
// what the engine claims about a move (a mate, a legal evasion) is checked
// against the rules the game is played by.

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "record/kyokumen.h"
#include "tools/devkit/usi_move.h"
#include "tools/mate_line_check.h"

namespace engine_test {

using mate_check::KyokumenOf;
using mate_check::SashiteOf;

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
