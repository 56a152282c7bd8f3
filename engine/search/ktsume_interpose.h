#pragma once

#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/search/ktsume_state.h"

// The attacker's node right after the defender dropped a piece between its
// king and the checker. A recapture that leads to a position already proven
// as if the dropped piece had never been there proves the node at once.
// `moves` and `children` are the parent's evasions and child records;
// `index` is this drop's.
void KTsumeInterposeDrop(EnginePosition& pos, KTsumeNode& node, std::span<const EngineMove> moves,
                         std::span<KTsumeChild> children, int index);
