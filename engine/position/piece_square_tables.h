#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string_view>

// The engine's positional knowledge per strategy and game phase, read from
// the table file data\z2_0.sdb of the install folder before every search.
// The file is "SDB" followed by blocks of 729 little-endian int32, one per
// (strategy, phase) at offset 3 + (strategy x 3 + phase) x 2916; a block is
// nine tables, each a board diagram from the first player's side (rank 1
// first, file 9 first within a rank). The engine works on the tables turned
// into its own frame per side; a small cache keeps the blocks read last.
// Process-wide, engine thread only.

constexpr int kPieceTableGroups = 9;
constexpr int kPieceTableValues = kPieceTableGroups * 81;

// [side][group][x - 1][y - 1]: the worth of the side's piece of the group on
// (x, y). Filled by LoadSdb, tuned during a search.
extern int32_t PieceSquareTables[2][kPieceTableGroups][9][9];

// Table group by kind (code & 0x1F): rook 0, bishop 1, gold and the promoted
// minor pieces 2, silver 3, knight 4, lance 5, pawn 6, king 7, promoted rook
// and bishop 8; -1 for codes that are no kind.
constexpr std::array<int8_t, 32> PieceTableGroup = {
    -1, 0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1, -1, -1, -1, 8, 8, -1, 2, 2, 2, 2, -1, -1, -1, -1, -1, -1, -1, -1,
};

// The table value of a piece of `kind` of `side` on (x, y).
inline int32_t PieceSquareValue(int side, int kind, int x, int y) {
  return PieceSquareTables[side][PieceTableGroup[kind]][x - 1][y - 1];
}

// The file's path becomes install folder + "data\\z2_0.sdb" (the install
// folder in the system's form, ending with '\\'). Set by game set-up.
void SetSdbPath(std::string_view installFolder);
// The file's whole path in the system's form, as the game set-up names it.
void SetSdbFile(std::string_view systemPath);

// Fills both sides' work tables for (phase, strategies[side]) from the cache
// or the file. Returns 0, or 1 when the file cannot be opened, does not start
// with "SDB" or ends inside a block asked for; the failing side's tables are
// then undefined and its block is not cached, so the next call reads again.
int LoadSdb(int phase, const int strategies[2]);

// The reading part of LoadSdb on a file opened at its start: reads the blocks
// of the sides in the bit set (bit 0 side 0, bit 1 side 1) into the cache and
// the work tables. Returns 0 or 1 as LoadSdb.
int ReadSdbBlocks(std::istream& file, int phase, const int strategies[2], int sides);

// Copies the cached blocks of (phase, strategies[side]) into the work tables
// and returns the bit set of the sides still to be read.
int SdbCacheLookup(int phase, const int strategies[2]);

// Picks the side's slot to refill and writes the new key into it: an empty
// slot first (slot 0, then 1), else slot 0 when its phase is lower than the
// new one, else slot 1. Returns the slot.
int SdbCacheSlot(int side, int phase, int strategy);

// Empties every cache slot, as at the start of the run.
void ClearSdbCache();

// The one save buffer through which the root search undoes a tuning step.
void SavePstBlock(int side);
void RestorePstBlock(int side);
