#pragma once

#include <cstdint>
#include <span>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Moves by which the side to move adds a defender to (x, y): a pawn push,
// golds, silvers, rooks, bishops, knights and the king stepping onto squares
// from which they attack it, support for a pawn facing the enemy rook on the
// fifth rank, drops from pawn to rook, and a bishop move that opens the line
// of a rook or lance behind it. Records are not linked; promoting moves are
// written without their unpromoted twin.
//
// `depth` is the remaining search depth. In first-safe mode the first board
// move to a square the enemy does not attack (or the first king move) ends
// the board moves, and the first pawn, lance, knight, gold or silver drop
// ends the call.
int GenDefendMoves(const EnginePosition& pos, int x, int y, int depth, int firstSafe, std::span<EngineMove> area);

// For a gold-like piece or silver standing at (file offset on the board,
// forward offset in the side's frame) from the target, the moves (file step,
// forward step) after which it attacks the target, in the order tried:
// gold-like moves, silver moves, and silver moves that promote.
struct DefenceVector {
  int8_t file;
  int8_t forward;
};
struct DefenceMoves {
  int8_t count;
  DefenceVector moves[3];
};
struct DefenceMoveRow {
  DefenceMoves gold;
  DefenceMoves silver;
  DefenceMoves silverPromoting;
};
// [file offset + 2][forward offset + 2].
extern const DefenceMoveRow DefenceMoveTable[5][5];
