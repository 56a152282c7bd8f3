#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/search/ktsume_state.h"

// The attacker's node right after the defender dropped a piece between its
// king and the checker. A recapture that leads to a position already proven
// as if the dropped piece had never been there proves the node at once.
void KTsumeInterposeDrop(EnginePosition& pos, KTsumeNode& node, const EngineMove& drop);
