#pragma once

#include <string>
#include <string_view>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// USI move text ("7g7f", "8h2b+", "P*5e", "pass") of the engine's moves, for
// the developer tools and the engine tests.
std::string UsiOf(const EngineMove& m);

// The record of a move of the side to move, from its text; false when the
// text is malformed or the move is not playable (IsValidMove).
bool EngineMoveFromUsi(const EnginePosition& pos, std::string_view text, EngineMove& out);

// A USI square ("5e"); false when malformed.
bool SquareFromUsi(std::string_view text, int& x, int& y);
