#pragma once

#include <array>
#include <cstdint>

// Engine piece codes: the kind in bits 0-3, 0x10 promoted, 0x20 owned by the
// first player, 0x40 owned by the second. A border cell carries both owner
// bits, so every "own piece" test also stops at the wall.
enum EngineKind : uint8_t {
  KomaNASHI = 0,
  HI = 1,
  KA = 2,
  KI = 3,
  GI = 4,
  KE = 5,
  KY = 6,
  FU = 7,
  OU = 8,
  RY = 17,
  UM = 18,
  NG = 20,
  NK = 21,
  NY = 22,
  TO = 23,
};

constexpr uint8_t kPromotedBit = 0x10;
constexpr uint8_t kOwnerBit[2] = {0x20, 0x40};
constexpr uint8_t kWallCode = 0x69;

// The kind with the promotion bit, owner bits removed (0-31).
constexpr int KindOf(uint8_t code) { return code & 0x1F; }
constexpr int BaseKind(uint8_t code) { return code & 0x0F; }
constexpr int SideOf(uint8_t code) { return (code & 0x40) ? 1 : 0; }
constexpr bool IsPromotedCode(uint8_t code) { return (code & kPromotedBit) != 0; }
constexpr bool IsOwnedBy(uint8_t code, int side) { return (code & kOwnerBit[side]) != 0; }
// Gold and the pieces that move as one when promoted.
constexpr bool IsGoldLikeKind(int kind) { return kind == KI || kind == NG || kind == NK || kind == NY || kind == TO; }
// Rook, bishop, silver, knight, lance and pawn can promote while unpromoted.
constexpr bool CanPromoteKind(uint8_t code) {
  const int kind = KindOf(code);
  return kind != KI && kind >= HI && kind <= FU;
}

// Piece numbers: every piece keeps its number for the whole game.
constexpr int kSenteKing = 0;
constexpr int kGoteKing = 1;
constexpr int kPieceCount = 40;  // numbers 0-39 are the pieces of the game
constexpr int kEmptyPiece = 40;  // the pseudo-piece of every empty cell
constexpr int kFirstWall = 41;   // 41-80 are the border cells
constexpr int kPieceSlots = 81;

// Number ranges by base kind (index 8 the kings).
constexpr int8_t KindFirstPiece[9] = {0, 2, 4, 6, 10, 14, 18, 22, 0};
constexpr int8_t KindPieceCount[9] = {0, 2, 2, 4, 4, 4, 4, 18, 2};

// Base kind of each piece number 0-39.
constexpr auto PieceKindByNumber = [] {
  std::array<int8_t, kPieceCount> t{};
  for (int kind = HI; kind <= OU; ++kind) {
    for (int i = 0; i < KindPieceCount[kind]; ++i) t[KindFirstPiece[kind] + i] = static_cast<int8_t>(kind);
  }
  return t;
}();

// Attacker lists run cheapest first by the kind the number was given, not by
// the current code: a promoted pawn still sorts as a pawn. Numbers 40 and up 0.
constexpr auto AttackerOrderKey = [] {
  constexpr int8_t kKeyByKind[9] = {0, 14, 12, 10, 8, 6, 4, 2, 32};
  std::array<int8_t, kPieceSlots> t{};
  for (int n = 0; n < kPieceCount; ++n) t[n] = kKeyByKind[PieceKindByNumber[n]];
  return t;
}();

// Promotion zone and dead ranks, counted from the mover's far edge.
constexpr bool InPromotionZone(int side, int rank) { return side == 0 ? rank <= 3 : rank >= 7; }
constexpr int RanksFromFarEdge(int side, int rank) { return side == 0 ? rank : 10 - rank; }
