#pragma once

#include <cstdint>

// Piece byte of the application board. The low nibble is the piece type
// (1 歩 .. 8 玉, +8 promoted), 0x10 marks the second player, 0 is an empty
// cell and 0xFF (-1) a border cell. Nibble 13 never stands for a piece.
namespace koma {
constexpr int kFu = 1, kKyo = 2, kKei = 3, kGin = 4, kKin = 5, kKaku = 6, kHi = 7, kOu = 8;
constexpr int kTo = 9, kNariKyo = 10, kNariKei = 11, kNariGin = 12, kUma = 14, kRyu = 15;
constexpr int kGote = 0x10;
constexpr int kWall = -1;

constexpr int Type(int piece) { return piece & 0x0F; }
// Type nibbles 0 and 13 count as an empty square everywhere in the rules.
constexpr bool IsPiece(int piece) { return piece != kWall && Type(piece) != 0 && Type(piece) != 13; }
constexpr int Side(int piece) { return (piece >> 4) & 1; }
constexpr int Unpromoted(int piece) {
  int t = Type(piece);
  return t > 8 ? (t & 7) : t;
}
constexpr bool IsPromoted(int piece) { return Type(piece) > 8; }
// Pieces that have a promoted form: 歩 香 桂 銀 角 飛.
constexpr bool CanPromote(int piece) {
  int t = Type(piece);
  return t >= 1 && t <= 7 && t != kKin;
}
// Pieces of each unpromoted type 1 歩 .. 8 玉 in a full set, both sides together.
inline constexpr int kFullSet[9] = {0, 18, 4, 4, 4, 4, 2, 2, 2};
// Ranks from the mover's far edge: 1 is the last rank.
constexpr int RankFromFarEdge(int side, int rank) { return side == 0 ? rank : 10 - rank; }
// Whether an unpromoted 歩, 香 or 桂 could still move from `rank` (only the rank counts).
constexpr bool HasFurtherMove(int type, int side, int rank) {
  const int edge = RankFromFarEdge(side, rank);
  if (type == kFu || type == kKyo) return edge > 1;
  if (type == kKei) return edge > 2;
  return true;
}
}  // namespace koma

// One piece byte as a value; its names and parser live with the notation code.
class Koma {
 public:
  constexpr Koma() = default;
  constexpr Koma(int value) : value_(static_cast<int8_t>(value)) {}  // NOLINT: only the low byte stays
  constexpr operator int() const { return value_; }                  // NOLINT
  constexpr int Type() const { return koma::Type(value_); }
  constexpr int Side() const { return koma::Side(value_); }

  // Names and parsing (record/koma_name.cpp).
  // Name styles: 0 one kanji, 1 as in KIF files, 2 as in CSA files, 3 letters.
  // The name of the type nibble, or nullptr for a style outside 0-3.
  const char* Name(int style) const;
  // Reads one piece name or side mark at the start of text, keeping the side
  // bit for a name; returns the bytes used (2 or 4), or 0 leaving the value.
  int Parse(const char* text);

 private:
  int8_t value_ = 0;
};
