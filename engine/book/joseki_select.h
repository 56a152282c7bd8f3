#pragma once

#include <cstdint>

#include "engine/book/joseki_book.h"
#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The book's choice for the side to move: one of the position's book moves
// at random (the engine's generator), weighted by weights[level], among the
// lines the strategy mask lets count (all of them for kAllSenkeiMask), played
// only when it is a legal move of the position. Returns 1 with the generated
// move in `move` and the chosen line's mask in `lineMask` (a line of the
// special 矢倉 class, bit 30, reported as strategy 1), else 0 and nothing written.
// The position is unchanged on return.
int JosekiSelect(const JosekiBook& book, EnginePosition& pos, const int weights[4], EngineMove& move,
                 uint32_t& lineMask, uint32_t strategyMask);

// The legal move of the position that a book move stands for, in the side to
// move's frame as stored; false when there is none (a stale or foreign book).
bool JosekiMatchMove(EnginePosition& pos, uint16_t bookMove, EngineMove& move);
