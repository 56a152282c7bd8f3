#pragma once

#include <cstdint>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// Move records filled from the position, with a value word (a check tag or a
// score) already set.

inline EngineMove BoardMoveRecord(const EnginePosition& pos, int piece, int toX, int toY, int naru, int value) {
  const PieceEntry& p = pos.koma[piece];
  const int target = pos.ban[toX][toY];
  EngineMove m{};
  m.from_x = p.x;
  m.from_y = p.y;
  m.to_x = static_cast<int8_t>(toX);
  m.to_y = static_cast<int8_t>(toY);
  m.my_number = static_cast<int8_t>(piece);
  m.his_Number = static_cast<int8_t>(target);
  m.my_koma = p.code;
  m.his_koma = pos.koma[target].code;
  m.value = static_cast<int16_t>(value);
  m.naru = static_cast<int8_t>(naru);
  return m;
}

// A drop by `side` of base kind `kind`, which the side must have in hand.
inline EngineMove DropRecord(const EnginePosition& pos, int side, int kind, int toX, int toY, int value) {
  EngineMove m{};
  m.to_x = static_cast<int8_t>(toX);
  m.to_y = static_cast<int8_t>(toY);
  m.my_number = pos.HandStack[HandStackTop(pos, kind)];
  m.his_Number = kEmptyPiece;
  m.my_koma = static_cast<uint8_t>(kind | kOwnerBit[side]);
  m.value = static_cast<int16_t>(value);
  return m;
}
