#pragma once

#include <cstdint>

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The mate solver's position key: the board as the search key hashes it, and
// in the low bits of w2 the attacker's hand, the side to move and the
// attacker's side. The defender's hand is left out on purpose: with the
// board fixed it is whatever the attacker does not hold, so two keys that
// differ only in the hand fields can be compared for dominance.
struct KTsumeHashKey {
  uint32_t w0;
  uint32_t w1;
  uint32_t w2;
  friend constexpr bool operator==(const KTsumeHashKey&, const KTsumeHashKey&) = default;
};

constexpr uint32_t kKTsumeSideToMoveBit = 1u << 21;
constexpr uint32_t kKTsumeAttackerBit = 1u << 22;
// Bits that two keys must share before their hands are compared.
constexpr uint32_t kKTsumeUnrelatedMask = 0xFFC00000u;

// The widest count each hand field holds: every kind's full set fits.
constexpr int KTsumeHandFieldMax(int kind) { return kind == FU ? 31 : (kind == HI || kind == KA) ? 3 : 7; }
int KTsumeHandField(const KTsumeHashKey& key, int kind);

enum class HandOrder { kSame, kCovers, kCovered, kUnrelated };

// How a's attacker hand stands to b's; the keys must agree on w0 and w1.
// kCovers: a holds at least every piece of b. Keys whose attacker side or
// random bits differ are unrelated; the side to move is not compared.
HandOrder CompareKTsumeHands(const KTsumeHashKey& a, const KTsumeHashKey& b);

// True when `key` has the board and the side to move of `earlier` and the
// attacker held at least as much then: nothing was gained since.
bool KTsumeNoProgress(const KTsumeHashKey& earlier, const KTsumeHashKey& key);

void KTsumeKey(const EnginePosition& pos, int attacker, KTsumeHashKey& key);
// The key after `move` (a pass only changes the side to move), which has
// not been made yet.
void KTsumeKeyMove(KTsumeHashKey& key, const EngineMove& move, int attacker);
// The same, except that a capture by the attacker leaves its hand as it was:
// the key of the position as if the captured piece had never been there.
void KTsumeKeyUpdate(KTsumeHashKey& key, const EngineMove& move, int attacker);
