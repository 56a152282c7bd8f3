#pragma once

#include <cstdint>
#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Checks: the pin and line test, the generator of every checking move with a
// tag per move, and the gives-check test of a single move. The mate solvers
// and the search read the tags from the move's value word; d below is a
// distance in cells, the larger of the file and rank differences.

constexpr int16_t kTagDirect = 1;         // contact, open line, king move (evasions)
constexpr int16_t kTagCapture = 2;        // capture of the checker (evasions)
constexpr int16_t kTagDrop = 0x08;        // | d - 1: a drop on a line, d >= 3 (checks) or between (evasions)
constexpr int16_t kTagInterpose = 0x10;   // | d - 1: a board move between king and checker (evasions)
constexpr int16_t kTagPair = 0x20;        // the same move is written with and without promotion
constexpr int16_t kTagDiscovered = 0x40;  // | d - 1: d from the king to the uncovered slider
constexpr int16_t kTagDouble = 0xC0;      // added to a direct check that also uncovers one

// Index of each written board move in the output of the current call, by
// (from_x - 1, from_y - 1, to_x - 1, to_y - 1, naru); -1 between calls.
extern int Goute_hash[9][9][9][9][2];
void ClearGouteHash();

// Walking from (kx, ky) toward (x, y): when the first piece met is `piece`
// and the next one behind it is a sliding piece of `side` that attacks along
// this line (rook kind on a rank or file, bishop kind on a diagonal, an
// unpromoted lance on the file facing the king), the DirectionIndex of the
// line's board step for the first player; otherwise -1, also when (kx, ky) is
// off the board or (x, y) on no line from it. With the opponent's side and the
// own king it finds pins; with the mover's side and the enemy king, pieces
// whose move can uncover a check.
int GetPinDirection(const EnginePosition& pos, int side, int kx, int ky, int x, int y, int piece);

// The pin direction of a piece of the side to move (or -1 when it is not pinned).
int PinDirectionOf(const EnginePosition& pos, int piece);

// True when a move from (fx, fy) to (tx, ty) keeps to the line of `direction`
// (either way); any move keeps to "no line" (-1), a knight's jump to none.
bool StaysOnLine(int direction, int fx, int fy, int tx, int ty);

// Every checking move of the side to move, tagged, linked in array order.
// Pawn drops that mate are not excluded. When the side to move is in check
// itself only moves that also answer the check are playable: those are the
// checking evasions (GenOuteEvasions), which this then returns.
EngineMove* GenOute(const EnginePosition& pos, int& count, std::span<EngineMove> area);

// The tag of a move not yet made against the enemy king on (kx, ky); 0 when
// it gives no check. The move's own kTagPair bit is carried into the tag.
int ClassifyOute(const EnginePosition& pos, const EngineMove& move, int kx, int ky);

// 1 when the move (not yet made) checks the opponent's king, else 0.
int IsOuteMove(const EnginePosition& pos, const EngineMove& move);
