#pragma once

#include "engine/mate/ktsume_key.h"
#include "engine/mate/ktsume_state.h"
#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Proof re-use: the table's proof of a reference position replayed on a
// position that differs from it a little (another interposed piece, a
// defence that changed nothing, a piece fewer in the attacker's hand). The
// attacker plays the reference's stored moves, and each defence must lead to
// a reference position the table proves; whether the actual position is
// mated is decided by its own moves and its own mates, so a reference that
// does not fit only makes the replay fail. The defender positions the
// replay mates are stored as proven, and so is the position it starts from.

// True when the replay mates the actual position of `node` (its key, path,
// work-array offset and depths). At an attacker node `first` gets the
// mating move.
bool KTsumeSimulate(EnginePosition& pos, const KTsumeNode& node, const KTsumeHashKey& reference, EngineMove& first);

// The attacker's node right after the defender's interposing `drop`: true
// when a recapture of the dropped piece mates even with that piece handed
// back to the defender (`reference` is the key of a position after the same
// drop whose recaptures the table proves). That mates after any drop on the
// square; the node is stored as proven with the recapture, and so is the
// position after it with the piece handed back.
bool KTsumeSimulateRecaptures(EnginePosition& pos, const KTsumeNode& node, const KTsumeHashKey& reference,
                              const EngineMove& drop, EngineMove& recapture);
