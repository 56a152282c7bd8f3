#pragma once

#include "engine/mate/ktsume_state.h"
#include "engine/position/engine_position.h"

// The proof line of a proven root: a walk over the proof that keeps the
// longest line in the answer buffer, preferring among equally long lines
// one after which the attacker has nothing left in hand. An interposition
// that a recapture makes useless is not played: the line stops before it.
void KTsumeExtractPv(EnginePosition& pos);

// Solves an attacker node again on the current table (the same threshold
// loop as the root); true when it is proven.
bool KTsumeResolve(EnginePosition& pos, const KTsumeHashKey& key, int offset);
