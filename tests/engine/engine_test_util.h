#pragma once

#include <string>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "record/kyokumen.h"

namespace engine_test {

Kyokumen KyokumenFromSfen(const std::string& sfen);
// The engine position of an SFEN or a board; the test fails when the engine
// refuses it.
EnginePosition PositionFromSfen(const std::string& sfen);
EnginePosition PositionOf(const Kyokumen& k);

// A board move's record with only its squares and pieces filled in.
EngineMove BoardMove(int fromX, int fromY, int toX, int toY, uint8_t code, uint8_t captured = KomaNASHI);
EngineMove PassMove();

// The position with the two orders the algorithms may change put in one
// canonical order: attackers of equal key within each part of a list, and the
// promoted-pawn lists. Everything else is compared byte for byte.
EnginePosition Canonical(const EnginePosition& pos);
bool SameBytes(const EnginePosition& a, const EnginePosition& b);
// Canonical(a) and Canonical(b) equal byte for byte.
bool SamePosition(const EnginePosition& a, const EnginePosition& b);

// The position with every attacker list rebuilt from scratch.
EnginePosition Rebuilt(const EnginePosition& pos);

}  // namespace engine_test
