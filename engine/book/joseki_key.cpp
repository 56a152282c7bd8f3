/*
 * Reduces a position to a form that depends neither on which side is to move nor on how equal
 * pieces are numbered, then hashes it. Normalizing encodes each piece as a byte in the mover's
 * frame and sorts the bytes within each kind. Hashing decodes those bytes and XORs together one
 * table entry per board piece and one per kind held in each hand.
 */
#include "engine/book/joseki_key.h"

#include <algorithm>
#include <numeric>

namespace {

// The key table's slot of an unpromoted kind (HI .. OU) and of its promoted form.
constexpr int kSlot[9] = {-1, 0, 1, 2, 3, 4, 5, 6, 7};
// Kinds with -1, gold and king, have no promoted form; hashing falls back to their plain slot.
constexpr int kPromotedSlot[9] = {-1, 8, 9, -1, 10, 11, 12, 13, -1};
constexpr int kOpponentSlots = 14;

// The application's piece type of an engine kind, which indexes the hand bases.
constexpr int AppType(int kind) { return 8 - kind; }

uint8_t BoardByte(const EnginePosition& pos, const PieceEntry& p) {
  const bool opponents = SideOf(p.code) != pos.teban;
  // With the second player to move, file 2, rank 3 becomes 6 * 10 + 7 = 67. The last digit stays
  // within 0 to 8, which leaves 9 to mark hand pieces.
  const int square = pos.teban == 0 ? (p.y - 1) * 10 + (p.x - 1) : (9 - p.y) * 10 + (9 - p.x);
  return static_cast<uint8_t>((opponents ? kJosekiOpponentBit : 0) + square);
}

// Sorts one kind's bytes, carrying each piece's promotion flag along.
void SortKind(std::array<uint8_t, kPieceCount>& bytes, std::array<bool, kPieceCount>& flags, int kind) {
  const int first = KindFirstPiece[kind];
  const int count = KindPieceCount[kind];
  // Room for the 18 pawns, the most numerous kind.
  std::array<int, 18> order;
  std::iota(order.begin(), order.begin() + count, first);
  std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return bytes[a] < bytes[b]; });
  std::array<uint8_t, 18> sortedBytes;
  std::array<bool, 18> sortedFlags;
  for (int i = 0; i < count; ++i) {
    sortedBytes[i] = bytes[order[i]];
    sortedFlags[i] = flags[order[i]];
  }
  for (int i = 0; i < count; ++i) {
    bytes[first + i] = sortedBytes[i];
    flags[first + i] = sortedFlags[i];
  }
}

void XorEntry(JosekiKey& key, int index) {
  key.low ^= JosekiKeyTable[index].low;
  key.high ^= JosekiKeyTable[index].high;
}

}  // namespace

JosekiNormalForm JosekiNormalize(const EnginePosition& pos) {
  std::array<uint8_t, kPieceCount> bytes;
  bytes.fill(kJosekiNotInPlay);
  std::array<bool, kPieceCount> flags{};
  int senteHandSeen[9] = {};
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    // A negative x means out of play, 0 in hand, 1 or more on the board.
    if (p.x < 0) continue;
    if (p.x >= 1) {
      bytes[n] = BoardByte(pos, p);
      flags[n] = IsPromotedCode(p.code);
      continue;
    }
    // Hand pieces carry no owner: the first ones of a kind are sente's.
    const int kind = PieceKindByNumber[n];
    // If sente holds two of a kind and three are in hand, the first two met are sente's and the
    // third is the other side's.
    const int owner = senteHandSeen[kind]++ < pos.mochigoma[0][kind] ? 0 : 1;
    bytes[n] = static_cast<uint8_t>(kind * 10 + 9 + (owner != pos.teban ? kJosekiOpponentBit : 0));
  }
  for (int kind = HI; kind <= OU; ++kind) SortKind(bytes, flags, kind);

  JosekiNormalForm form{bytes, {}};
  for (int n = 0; n < kPieceCount; ++n) {
    if (flags[n]) form.promoted[n / 8] |= static_cast<uint8_t>(1 << (n % 8));
  }
  return form;
}

JosekiKey JosekiHashKey(const JosekiNormalForm& form) {
  JosekiKey key{0, 0};
  int hand[2][9] = {};
  for (int kind = HI; kind <= OU; ++kind) {
    for (int n = KindFirstPiece[kind]; n < KindFirstPiece[kind] + KindPieceCount[kind]; ++n) {
      const uint8_t b = form.pieces[n];
      if (b == kJosekiNotInPlay) continue;
      const int who = (b & kJosekiOpponentBit) ? 1 : 0;
      const int square = b & 127;
      if (square % 10 == 9) {
        ++hand[who][kind];
        continue;
      }
      const bool promoted = (form.promoted[n / 8] >> (n % 8)) & 1;
      const int own = promoted && kPromotedSlot[kind] >= 0 ? kPromotedSlot[kind] : kSlot[kind];
      const int slot = own + who * kOpponentSlots;
      // Repacks the ten-based square into a nine-based index: the opponent's rook (slot 14) on 67
      // gives (14 * 9 + 6) * 9 + 7 = 1195.
      XorEntry(key, (slot * 9 + square / 10) * 9 + square % 10);
    }
  }
  for (int who = 0; who < 2; ++who) {
    for (int kind = HI; kind <= FU; ++kind) {
      // A hand adds one entry chosen by its count, not one per piece; counts above the table's
      // maximum share the last entry, and an empty hand adds nothing.
      const int count = std::min(hand[who][kind], kJosekiHandMax[AppType(kind)]);
      if (count > 0) XorEntry(key, kJosekiHandBase[who][AppType(kind)] + count - 1);
    }
  }
  return key;
}

JosekiKey JosekiPositionKey(const EnginePosition& pos) { return JosekiHashKey(JosekiNormalize(pos)); }
