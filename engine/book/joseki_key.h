#pragma once

#include <array>
#include <cstdint>

#include "engine/position/engine_position.h"
#include "record/joseki_key_table.h"

// The opening book's position key. A book position is seen from the side to
// move: its own pieces as the first player's, the board turned by 180
// degrees when the second player is to move. A position and its
// colour-reversed, rotated twin therefore share one key, and the record's
// position hash (Kyokumen::Hash) gives the same key for the same board.

constexpr uint8_t kJosekiNotInPlay = 255;
constexpr uint8_t kJosekiOpponentBit = 128;

// One byte per piece number: kJosekiNotInPlay, or (opponent's piece: +128)
// the square (rank - 1) * 10 + (file - 1) in the mover's frame, or a hand
// piece kind * 10 + 9. Within each kind's range of numbers the bytes are in
// ascending order; the promotion flags follow their pieces, packed eight a
// byte (piece 8i + j in bit j of byte i).
struct JosekiNormalForm {
  std::array<uint8_t, kPieceCount> pieces;
  std::array<uint8_t, kPieceCount / 8> promoted;
};

JosekiNormalForm JosekiNormalize(const EnginePosition& pos);
JosekiKey JosekiHashKey(const JosekiNormalForm& form);
// JosekiHashKey(JosekiNormalize(pos)).
JosekiKey JosekiPositionKey(const EnginePosition& pos);

constexpr bool operator==(const JosekiKey& a, const JosekiKey& b) { return a.low == b.low && a.high == b.high; }
// Book order: high word first, both unsigned.
constexpr bool JosekiKeyLess(const JosekiKey& a, const JosekiKey& b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}
