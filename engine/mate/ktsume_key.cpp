/*
 * Hashes a position into three words: board entries are XORed in from a table, while the mating
 * side's hand is kept as packed counters that are added and subtracted in the low bits of w2.
 * KTsumeKey builds a key from scratch, and ApplyMove carries one a move forward for both update
 * functions. Mixing XOR with addition works only if the table's extra words leave those low bits
 * clear.
 */
#include "engine/mate/ktsume_key.h"

#include "engine/position/position_key.h"

namespace {

// Place and width of one kind's counter in w2. FU has bits 0-4 and HI bits 19-20, so one HI and
// two FU add (1 << 19) + 2; bit 21 is the side to move.
struct HandField {
  int shift;
  uint32_t mask;
};

// By base kind 1-7 (HI ... FU).
constexpr HandField kHandFields[8] = {{0, 0}, {19, 3}, {17, 3}, {14, 7}, {11, 7}, {8, 7}, {5, 7}, {0, 31}};

// The search key's entry for a piece on a square (same layout as its table).
int BoardEntry(int x, int y, uint8_t code) {
  const int slot = BaseKind(code) + (IsPromotedCode(code) ? 8 : 0);
  // Each square owns 34 entries: unpromoted kind 7 on x 2, y 3 for side 1 gives 34 * 11 + 14 + 1 =
  // 389.
  return 34 * ((x - 1) * 9 + (y - 1)) + 2 * slot + SideOf(code);
}

void XorPiece(KTsumeHashKey& key, int x, int y, uint8_t code) {
  const KeyEntry& e = KeyTable[BoardEntry(x, y, code)];
  key.w0 ^= e.lo;
  key.w1 ^= e.hi;
  key.w2 ^= e.extra;
}

void ApplyMove(KTsumeHashKey& key, const EngineMove& m, int attacker, bool gainCapture) {
  key.w2 ^= kKTsumeSideToMoveBit;
  if (IsPass(m)) return;
  const bool byAttacker = SideOf(m.my_koma) == attacker;
  if (IsDrop(m)) {
    // The piece must be in hand: a counter at zero would borrow from the fields above it.
    if (byAttacker) key.w2 -= 1u << kHandFields[BaseKind(m.my_koma)].shift;
  } else {
    XorPiece(key, m.from_x, m.from_y, m.my_koma);
  }
  XorPiece(key, m.to_x, m.to_y, m.naru ? m.my_koma | kPromotedBit : m.my_koma);
  if (m.his_koma != KomaNASHI) {
    XorPiece(key, m.to_x, m.to_y, m.his_koma);
    if (byAttacker && gainCapture) key.w2 += 1u << kHandFields[BaseKind(m.his_koma)].shift;
  }
}

}  // namespace

int KTsumeHandField(const KTsumeHashKey& key, int kind) {
  return static_cast<int>((key.w2 >> kHandFields[kind].shift) & kHandFields[kind].mask);
}

HandOrder CompareKTsumeHands(const KTsumeHashKey& a, const KTsumeHashKey& b) {
  if (a.w2 == b.w2) return HandOrder::kSame;
  if ((a.w2 ^ b.w2) & kKTsumeUnrelatedMask) return HandOrder::kUnrelated;
  bool more = false, less = false;
  for (int kind = HI; kind <= FU; ++kind) {
    const int ha = KTsumeHandField(a, kind), hb = KTsumeHandField(b, kind);
    more |= ha > hb;
    less |= ha < hb;
  }
  if (more && less) return HandOrder::kUnrelated;
  if (more) return HandOrder::kCovers;
  if (less) return HandOrder::kCovered;
  return HandOrder::kSame;  // only the side to move differs
}

bool KTsumeNoProgress(const KTsumeHashKey& earlier, const KTsumeHashKey& key) {
  // The bits of w2 above the side to move are left to CompareKTsumeHands, which answers kUnrelated
  // if they differ.
  if (key.w0 != earlier.w0 || key.w1 != earlier.w1 || ((key.w2 ^ earlier.w2) & kKTsumeSideToMoveBit)) return false;
  const HandOrder order = CompareKTsumeHands(earlier, key);
  return order == HandOrder::kSame || order == HandOrder::kCovers;
}

void KTsumeKey(const EnginePosition& pos, int attacker, KTsumeHashKey& key) {
  key = {0, 0, 0};
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x >= 1) XorPiece(key, p.x, p.y, p.code);
  }
  for (int kind = HI; kind <= FU; ++kind) {
    key.w2 += static_cast<uint32_t>(pos.mochigoma[attacker][kind]) << kHandFields[kind].shift;
  }
  if (pos.teban) key.w2 |= kKTsumeSideToMoveBit;
  if (attacker) key.w2 |= kKTsumeAttackerBit;
}

void KTsumeKeyMove(KTsumeHashKey& key, const EngineMove& move, int attacker) { ApplyMove(key, move, attacker, true); }

void KTsumeKeyUpdate(KTsumeHashKey& key, const EngineMove& move, int attacker) {
  ApplyMove(key, move, attacker, false);
}
