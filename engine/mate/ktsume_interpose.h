#pragma once

#include <span>

#include "engine/mate/ktsume_state.h"
#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The attacker's node right after the defender dropped a piece between its
// king and the checker (evasion `index` of the defender node's `evasions`,
// whose child records are `children`). A recapture that leads to a position
// already proven as if the dropped piece had never been there proves the
// node at once. Once the node is proven, its proof is offered to the other
// drops on the same square: those it also mates are marked proven in
// `children` without a search of their own.
void KTsumeInterposeDrop(EnginePosition& pos, KTsumeNode& node, std::span<const EngineMove> evasions,
                         std::span<KTsumeChild> children, int index);
