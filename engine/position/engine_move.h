#pragma once

#include <cstdint>

#include "engine/position/engine_position.h"

// The engine's move record, linked into doubly linked lists over arrays that
// the caller owns.
struct EngineMove {
  int8_t from_x;  // 1-9; 0 a drop; kPassX a pass
  int8_t from_y;
  int8_t to_x;  // kPassX for a pass
  int8_t to_y;
  int8_t my_number;   // the mover; for a drop the top of the kind's hand stack
  int8_t his_Number;  // the piece on the to-square, kEmptyPiece when none
  uint8_t my_koma;    // mover's code before promotion; a drop: base kind with the dropper's owner bit
  uint8_t his_koma;   // captured code, KomaNASHI when none
  EngineMove* prev;
  EngineMove* next;
  int16_t value;  // tags and scores of whoever fills the list
  int8_t naru;
};

constexpr int8_t kPassX = -2;

constexpr bool IsPass(const EngineMove& m) { return m.from_x == kPassX; }
constexpr bool IsDrop(const EngineMove& m) { return m.from_x == 0; }

// The same move in 32 bits: bits 0-3 from_x, 4-7 from_y, 8-11 to_x, 12-15 to_y,
// 16-22 my_koma, 23-29 his_koma, 30-31 naru. A pass, and no move, is -2.
using PackedMove = int32_t;
constexpr PackedMove kNoMove = -2;

PackedMove PackMove(const EngineMove& m);
// Fills the piece numbers from the position. Fields that point off the board
// (a stale or colliding stored move) read as a wall, never outside the tables.
void UnpackMove(const EnginePosition& pos, PackedMove packed, EngineMove& out);

// Takes the record out of its list and returns the list's new head.
EngineMove* UnlinkMove(EngineMove* move, EngineMove* head);
