#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "record/engine_info.h"

// The top of the engine's thinking on one move: the win check, the opening
// book, the engine state's steps, the mate-first test, the time limit and the
// iterative search.

// ThinkMove results besides 0 (a move in `result`).
constexpr int kThinkNoTables = 1;
constexpr int kThinkNoMove = -1;
constexpr int kThinkWinClaim = -5;
constexpr int kThinkPonderStopped = -6;

int ThinkMove(EnginePosition& pos, EngineMove* last, EngineMove& result, EngineInfo& info, bool ponder);

// A mate of the side to move known to the ktsume table, else a fresh test
// within `budget`: 0 with its first move in `move`.
int TsumeFirstCheck(EnginePosition& pos, EngineMove& move, int budget);

// The computer's move in a mate-problem game: the book first, else the
// mate-problem solver within `limit` moves; false when there is none.
bool TsumeReplySelect(EnginePosition& pos, const EngineMove* last, EngineMove& move, int limit);
