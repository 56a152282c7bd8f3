#pragma once

#include <cstdint>

#include "engine/interface/record_move.h"
#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "record/kyokumen.h"

// Turns the application's board image and record moves into the engine's
// position and moves, and maps piece bytes both ways.

// Application piece byte -> engine code (0 for an empty square).
uint8_t KomaAppToEngine(int appByte);
// Engine code -> application piece byte (0 for anything that is no piece).
int KomaEngineToApp(uint8_t code);

// Builds the position from a board image in the export layout, with `teban`
// to move. Returns -1 for a board no game can reach the counts of: two kings
// of a side, more pieces of a kind than exist, board and hands together over
// the kind's count, or a side to move other than 0 and 1. The position is then
// only partly built and must not be searched.
[[nodiscard]] int SetupEnginePosition(EnginePosition& pos, const uint8_t board[kEngineBanSize], int teban);

// The board the engine reads from an image (squares at rank * 16 + file, hand
// counts at type * 16 + 11 and + 12; other bytes and bits are not read), as
// the application's board, for the rules check. False for a hand count over
// 18, which no board holds.
bool BoardOfEngineBan(const uint8_t board[kEngineBanSize], int teban, Kyokumen& out);

// Converts a record move that has just been made on the position, so that it
// can be taken back. Returns 0.
int SashiteToEngineMove(const EnginePosition& pos, const RecordMove& move, EngineMove& out);
