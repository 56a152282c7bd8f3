#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "record/kyokumen.h"

// Perft over the engine's generator, with standard counts: the generator's
// legal moves completed with the non-promoting twins it leaves out by design
// (rook, bishop, pawn), without the pawn drops that mate.

// Room for one node's generated moves, its standard moves and a mate test.
constexpr size_t kPerftAreaSize = 3 * 1024;

// The standard legal moves of the side to move, written into `area`.
std::span<EngineMove> GenPerftMoves(EnginePosition& pos, std::span<EngineMove> area);

// Leaf counts per depth 1..depth, walking one position with make and unmake;
// with `checks`, also per depth the leaves reached by a checking move.
std::vector<uint64_t> EnginePerftCounts(EnginePosition& pos, int depth, std::vector<uint64_t>* checks = nullptr);

// The same from an application board; false (with the reason) for a board the
// engine refuses or one where the side to move could capture the king.
bool EnginePerftCounts(const Kyokumen& k, int depth, std::vector<uint64_t>& leaves, std::string* error,
                       std::vector<uint64_t>* checks = nullptr);
