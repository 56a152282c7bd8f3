#pragma once

#include <span>

#include "engine/mate/ktsume_state.h"
#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The expansion of one node of the mate solver's proof-number search: checks
// at the attacker's nodes, evasions at the defender's, children valued from
// the table, searched within the pn threshold the node record carries.

// Searches the node; leaves its pn, dn and pawn-drop flag in the record and
// stores what it learned in the table.
void KTsumeMid(EnginePosition& pos, KTsumeNode& node);

// The attacker's moves: checks, or the checking evasions when its own king
// is in check.
EngineMove* KTsumeGenChecks(const EnginePosition& pos, int& count, std::span<EngineMove> area);
