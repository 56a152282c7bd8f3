#pragma once

#include <cstdint>

// What the engine keeps for the game in progress, between the moves of one
// game: set by the engine interface, read by the think.

// The deepest iteration of the search, by level.
extern int MaxDepth;
int MaxDepthForLevel(int level);
// The strategy reported with the last answer; 0 after a book move.
extern int ChosenSenkei;
// The level of the current request.
extern int RequestLevel;

#include <memory>

#include "engine/book/joseki_book.h"

// The opening book of the game, or none.
extern std::unique_ptr<JosekiBook> GameBook;
// Whether the game's ktsume table could be allocated; without it the
// mate-first test is left out.
extern bool KTsumeTableReady;
