/*
 * Keeps a 64-bit search key as the XOR of random table entries, one for each piece on the board
 * and one for each side's count of each hand kind. Since XOR undoes itself, a move only has to
 * take out the entries it ends and put in those it starts. CalcPositionKey builds a key from
 * scratch, and the other two derive it from the previous key. InitKeyTable must run before keys
 * are computed, and keys from different fillings cannot be compared.
 */
#include "engine/position/position_key.h"

namespace {

uint32_t RandomSeed = 0;

constexpr int BoardEntry(int x, int y, uint8_t code) {
  const int slot = BaseKind(code) + (IsPromotedCode(code) ? 8 : 0);
  return 34 * ((x - 1) * 9 + (y - 1)) + 2 * slot + SideOf(code);
}

// The largest case, 18 pawns held by side 1, is 306 x 7 + 36 + 1 = 2179, inside the 2754 entries.
constexpr int HandEntry(int side, int kind, int count) { return 306 * kind + 2 * count + side; }

void Xor(PositionKey& key, int entry) {
  key.lo ^= KeyTable[entry].lo;
  key.hi ^= KeyTable[entry].hi;
}

// `handBefore` is the mover's count of the kind that enters or leaves the hand,
// before the move.
void ApplyMove(PositionKey& key, const EngineMove& m, int handBefore) {
  const int side = SideOf(m.my_koma);
  if (IsDrop(m)) {
    const int kind = BaseKind(m.my_koma);
    // Going from two in hand to one takes out the entry for 2 and puts in the entry for 1.
    Xor(key, HandEntry(side, kind, handBefore));
    Xor(key, HandEntry(side, kind, handBefore - 1));
    Xor(key, BoardEntry(m.to_x, m.to_y, m.my_koma));
    return;
  }
  Xor(key, BoardEntry(m.from_x, m.from_y, m.my_koma));
  if (m.his_koma != KomaNASHI) {
    const int kind = BaseKind(m.his_koma);
    // The captured piece leaves the board under its full code, promotion included, but joins the
    // hand as its base kind.
    Xor(key, BoardEntry(m.to_x, m.to_y, m.his_koma));
    Xor(key, HandEntry(side, kind, handBefore));
    Xor(key, HandEntry(side, kind, handBefore + 1));
  }
  Xor(key, BoardEntry(m.to_x, m.to_y, m.naru ? m.my_koma | kPromotedBit : m.my_koma));
}

// The kind whose hand count the move changes: the dropped or the captured one.
int HandKind(const EngineMove& m) { return IsDrop(m) ? BaseKind(m.my_koma) : BaseKind(m.his_koma); }

}  // namespace

KeyEntry KeyTable[kKeyTableSize];

void SetRandomSeed(uint32_t seed) { RandomSeed = seed; }

uint32_t NextRandom() {
  RandomSeed = RandomSeed * 1664525u + 65537u;
  return RandomSeed;
}

void InitKeyTable() {
  for (KeyEntry& e : KeyTable) {
    e.lo = NextRandom();
    e.hi = NextRandom();
    // Keeps the top nine bits; the low bits of such a generator repeat with short periods.
    e.extra = NextRandom() & 0xFF800000u;
  }
}

void CalcPositionKey(const EnginePosition& pos, PositionKey& key) {
  key = {0, 0};
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x >= 1) Xor(key, BoardEntry(p.x, p.y, p.code));
  }
  for (int side = 0; side < 2; ++side) {
    // A count of zero has an entry too, so ApplyMove must also swap entries when a hand becomes
    // empty or stops being so.
    for (int kind = HI; kind <= FU; ++kind) Xor(key, HandEntry(side, kind, pos.mochigoma[side][kind]));
  }
}

void UpdatePositionKey(const EnginePosition& pos, const PositionKey& before, const EngineMove& move, PositionKey& key) {
  key = before;
  if (IsPass(move)) return;
  const int now = pos.mochigoma[SideOf(move.my_koma)][HandKind(move)];
  // The position already shows the move, so its change to the hand is taken back to get the
  // earlier count.
  ApplyMove(key, move, IsDrop(move) ? now + 1 : now - 1);
}

void NextPositionKey(const EnginePosition& pos, const PositionKey& before, const EngineMove& move, PositionKey& key) {
  key = before;
  if (IsPass(move)) return;
  ApplyMove(key, move, pos.mochigoma[SideOf(move.my_koma)][HandKind(move)]);
}
