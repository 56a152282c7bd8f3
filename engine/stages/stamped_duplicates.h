#pragma once

#include <cstdint>
#include <span>

#include "engine/position/engine_move.h"

// Removes the later of equal records (SameStageMove), keeping the order of
// the rest; returns the number kept. A one-byte key of each record stamps a
// slot, and a record is compared with the ones before it only when its slot
// was stamped in this call. The stamp is the search's node counter plus the
// generator's own offset.
int RemoveStampedDuplicates(std::span<EngineMove> moves, uint32_t stampOffset);
