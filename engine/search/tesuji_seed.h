#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/position/position_key.h"
#include "engine/search/search_hash.h"

// Known sequences of the opening and early middle game are longer than the
// search would look at their start. Seeding recognises them and leaves the end
// position of each line in the search hash with an extension of the line's
// length minus one, so that the search looks deeper once it gets there.

constexpr int kTesujiMaxLine = 4;

// Runs every detector whose ply limit admits `ply`; returns 0.
int SeedTesuji(EnginePosition& pos, const PositionKey& key, int ply);

// Stores the seed of the line's end position (ply + length, tagged with the
// last move's from-file); the entry, or null when the hash is full. The
// position is unchanged on return.
HashEntry* StoreTesujiLine(EnginePosition& pos, const PositionKey& key, int ply, const EngineMove* line, int length);

// What a move does to the hand counts and the side to move, and nothing else:
// enough for the key update, never a full make.
void LightMake(EnginePosition& pos, const EngineMove& move);
void LightUnmake(EnginePosition& pos, const EngineMove& move);
