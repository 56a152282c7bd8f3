#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "record/kyokumen.h"

// Mate lines of the engine's solvers judged by the application's own rules,
// for the tools and the tests: nothing the solvers claim is taken on trust.
namespace mate_check {

Kyokumen KyokumenOf(const EnginePosition& pos);
// The record move of an engine move of the side to move.
Sashite SashiteOf(const EnginePosition& pos, const EngineMove& m);
// The record moves of a line played from `pos` (which is left as it was).
std::vector<Sashite> RecordLine(EnginePosition pos, std::span<const EngineMove> line);

struct Verdict {
  bool valid;
  std::string reason;  // empty when valid
};

// A mate line: every move legal, every attacker move a check, and at the end
// the defender mated (a pawn-drop mate is an illegal move), or left only
// interpositions that a recapture answers with mate in three plies.
Verdict CheckMateLine(const Kyokumen& start, std::span<const Sashite> line);

}  // namespace mate_check
