#include "engine/position/static_exchange.h"

#include <algorithm>

#include "engine/position/checks.h"
#include "engine/position/move_records.h"
#include "engine/position/promotion_rules.h"
#include "engine/position/value_tables.h"

namespace {

const int kWin = PieceValue[OU];

// One side's capturers in the order they come: the list of the square, and
// for the side that starts, its first attacker in front.
struct Capturers {
  int8_t pieces[kMaxAttackers + 1];
  bool direct[kMaxAttackers + 1];
  int count = 0;
  int next = 0;
  // Once a pinned piece has been passed over, the pieces behind it on its
  // line are no longer known to reach the square: x-ray entries are out.
  bool skipped = false;
};

// `first` is -1 for the side that answers.
Capturers CapturersOf(const EnginePosition& pos, int side, int x, int y, int first) {
  const AttackRecord& r = AttacksAt(pos, x, y);
  Capturers c;
  if (first >= 0) {
    c.pieces[0] = static_cast<int8_t>(first);
    c.direct[0] = true;
    c.count = c.next = 1;  // its capture is forced: it is never tested for a pin
  }
  for (int i = 0; i < r.total[side]; ++i) {
    if (r.slots[side][i] == first) continue;
    c.pieces[c.count] = r.slots[side][i];
    c.direct[c.count++] = i < r.direct[side];
  }
  return c;
}

// A piece other than the king that may not leave its line to its own king.
bool PinnedOffTarget(const EnginePosition& pos, int piece, int x, int y) {
  const PieceEntry& p = pos.koma[piece];
  if (BaseKind(p.code) == OU) return false;
  return !StaysOnLine(PinDirectionOf(pos, piece), p.x, p.y, x, y);
}

// The next capturer of the side, or -1 when none is available.
int NextCapturer(const EnginePosition& pos, Capturers& c, int x, int y) {
  while (c.next < c.count) {
    const int i = c.next++;
    if (c.skipped && !c.direct[i]) continue;
    if (PinnedOffTarget(pos, c.pieces[i], x, y)) {
      c.skipped = true;
      continue;
    }
    return c.pieces[i];
  }
  return -1;
}

class Exchange {
 public:
  Exchange(const EnginePosition& pos, bool weighted, int side, int x, int y)
      : pos_(pos), weighted_(weighted), side_(side), x_(x), y_(y) {
    for (int s = 0; s < 2; ++s) std::copy(pos.mochigoma[s], pos.mochigoma[s] + 8, hand_[s]);
  }

  int Run(int victim, int first, int& gain) {
    victim = KindOf(static_cast<uint8_t>(victim));
    if (BaseKind(victim) == OU) return kWin;
    Capturers capturers[2] = {CapturersOf(pos_, side_, x_, y_, first), CapturersOf(pos_, side_ ^ 1, x_, y_, -1)};
    int victimValue = Value(victim, side_ ^ 1, x_, y_);
    int capturer = first;
    for (int turn = 0;; turn ^= 1) {
      const int mover = turn == 0 ? side_ : side_ ^ 1;
      const int sign = turn == 0 ? 1 : -1;
      if (BaseKind(victim) == OU) {
        gains_[count_++] = sign * kWin;
        break;
      }
      const PieceEntry& p = pos_.koma[capturer];
      const int before = Value(KindBefore(mover, p), mover, p.x, p.y);
      const int afterKind = KindAfter(mover, p);
      const int after = Value(afterKind, mover, x_, y_);
      balance_ += sign * (victimValue + HandGain(mover, victim) - before + after);
      gains_[count_++] = balance_;
      capturer = NextCapturer(pos_, capturers[turn ^ 1], x_, y_);
      if (capturer < 0) break;
      victim = afterKind;
      victimValue = after;
    }
    gain = gains_[0];
    return BackUp();
  }

 private:
  int Value(int kind, int owner, int x, int y) const {
    return weighted_ ? WeightedPieceValue(pos_, kind, owner, x, y) : PieceValue[kind];
  }

  // An unpromoted rook or bishop in its zone is as good as promoted already.
  int KindBefore(int owner, const PieceEntry& p) const {
    const int kind = KindOf(p.code);
    return (kind == HI || kind == KA) && InPromotionZone(owner, p.y) ? kind | kPromotedBit : kind;
  }

  int KindAfter(int owner, const PieceEntry& p) const {
    const int kind = KindOf(p.code);
    return MayPromote(owner, p.code, p.y, y_) ? kind | kPromotedBit : kind;
  }

  // The worth of one more piece of the victim's kind in the capturer's hand.
  int HandGain(int capturer, int victim) {
    const int base = BaseKind(static_cast<uint8_t>(victim));
    int8_t& count = hand_[capturer][base];
    const int value = HandValue[base][std::min<int>(count, kHandCounts - 1)];
    ++count;
    return value;
  }

  // From the last capture back to the first: after its own capture the side
  // is answered by the opponent's better choice of stopping or going on, and
  // the other way round; the first capture is forced.
  int BackUp() const {
    int value = gains_[count_ - 1];
    for (int i = count_ - 2; i >= 0; --i) value = i % 2 == 0 ? std::min(gains_[i], value) : std::max(gains_[i], value);
    return value;
  }

  const EnginePosition& pos_;
  const bool weighted_;
  const int side_;
  const int x_;
  const int y_;
  int8_t hand_[2][8];
  int balance_ = 0;
  int gains_[2 * (kMaxAttackers + 1)];
  int count_ = 0;
};

}  // namespace

int See(const EnginePosition& pos, int side, int victim, int x, int y, int firstAttacker, int& gain) {
  return Exchange(pos, false, side, x, y).Run(victim, firstAttacker, gain);
}

int SeeWeighted(const EnginePosition& pos, int side, int victim, int x, int y, int firstAttacker, int& gain) {
  return Exchange(pos, true, side, x, y).Run(victim, firstAttacker, gain);
}

int SeeForPhase(const EnginePosition& pos, int side, int victim, int x, int y, int firstAttacker, int& gain) {
  return Exchange(pos, GamePhase != 0, side, x, y).Run(victim, firstAttacker, gain);
}

int DropGain(const EnginePosition& pos, int side, int kind, int x, int y, int& value) {
  int v = WeightedPieceValue(pos, kind, side, x, y);
  if ((kind == HI || kind == KA) && InPromotionZone(side, y)) v += HandValue[kind][0] - PieceValue[kind];
  const int held = std::max<int>(pos.mochigoma[side][kind], 1);
  value = v - HandValue[kind][held - 1];
  const AttackRecord& r = AttacksAt(pos, x, y);
  const int opponent = side ^ 1;
  if (r.direct[opponent] == 0) return value;
  int firstGain;
  const int lost = SeeForPhase(pos, opponent, kind, x, y, r.slots[opponent][0], firstGain);
  return lost > 0 ? value - lost : value;
}

int FindBestCapture(const EnginePosition& pos, EngineMove& move) {
  const int side = pos.teban;
  int best = 0;
  int bestPiece = -1, bestX = 0, bestY = 0;
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      const uint8_t target = pos.koma[pos.ban[x][y]].code;
      if (!IsOwnedBy(target, side ^ 1)) continue;
      const AttackRecord& r = AttacksAt(pos, x, y);
      for (int i = 0; i < r.direct[side]; ++i) {
        int gain;
        const int value = SeeForPhase(pos, side, KindOf(target), x, y, r.slots[side][i], gain);
        if (value > best) best = value, bestPiece = r.slots[side][i], bestX = x, bestY = y;
      }
    }
  }
  if (bestPiece < 0) return 0;
  const PieceEntry& p = pos.koma[bestPiece];
  move = BoardMoveRecord(pos, bestPiece, bestX, bestY, MayPromote(side, p.code, p.y, bestY) ? 1 : 0, 0);
  return 1;
}
