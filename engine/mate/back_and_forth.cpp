/*
 * Recognises moves that merely take back the last exchange and removes them from a move list.
 * FilterRootMoves puts each move to UndoesTheExchange, which first requires the opponent's move to
 * be reversible and then compares squares, captures and move sets.
 */
#include "engine/mate/back_and_forth.h"

#include <array>

namespace {

// Gold is 17, bits 0 and 4; RY is 64 + 16 + 8 + 2 + 1 = 91. Kinds not listed, the king among them,
// stay 0.
constexpr auto kMoveSets = [] {
  std::array<int, 32> t{};
  t[FU] = 1;
  t[KY] = 3;
  t[KE] = 4;
  t[GI] = 9;
  t[KI] = t[NG] = t[NK] = t[NY] = t[TO] = 17;
  t[KA] = 32;
  t[HI] = 67;
  t[RY] = 91;
  t[UM] = 57;
  return t;
}();

// True when the bits of a all lie in b: pawn 1 against lance 3 passes, silver 9 against gold 17
// fails because 9 & 17 is 1.
bool NoBetter(int a, int b) { return (a & b) == a; }

bool From(const EngineMove& m, int x, int y) { return m.from_x == x && m.from_y == y; }
bool To(const EngineMove& m, int x, int y) { return m.to_x == x && m.to_y == y; }
bool Quiet(const EngineMove& m) { return m.his_koma == KomaNASHI; }
bool IsBoardMove(const EngineMove& m) { return !IsPass(m) && !IsDrop(m); }

int KindAfter(const EngineMove& m) { return m.naru ? KindOf(m.my_koma) | kPromotedBit : KindOf(m.my_koma); }

}  // namespace

int MoveSetByKind(int kind) { return kMoveSets[kind & 0x1F]; }

bool IsReversibleMove(const EngineMove& m) {
  if (!IsBoardMove(m)) return false;
  switch (KindOf(m.my_koma)) {
    case HI:
    case KA:
    case OU:
    case RY:
    case UM: return true;
    case KI:
    case NG:
    case NK:
    case NY:
    case TO: return m.from_x == m.to_x || m.from_y == m.to_y;
    // A silver cannot step straight backward, so only its diagonal steps can be reversed.
    case GI: return m.from_x != m.to_x;
    default: return false;
  }
}

bool UndoesTheExchange(const EngineMove& candidate, const EngineMove& last, const EngineMove& own, bool straightBack) {
  if (IsPass(candidate) || IsPass(own) || !IsReversibleMove(last)) return false;
  // After a drop, either the dropped piece moves to the square the opponent just left or, if it
  // was captured, a new drop goes there.
  if (IsDrop(own)) {
    if (Quiet(last) && IsBoardMove(candidate) && From(candidate, own.to_x, own.to_y) &&
        To(candidate, last.from_x, last.from_y)) {
      return true;
    }
    return To(last, own.to_x, own.to_y) && IsDrop(candidate) && To(candidate, last.from_x, last.from_y);
  }
  if (!Quiet(own)) return false;
  // The moved piece was captured, and one that moves no better is dropped where it came from.
  if (To(last, own.to_x, own.to_y) && IsDrop(candidate) && To(candidate, own.from_x, own.from_y) &&
      NoBetter(MoveSetByKind(BaseKind(candidate.my_koma)), MoveSetByKind(KindAfter(own)))) {
    return true;
  }
  return straightBack && !own.naru && Quiet(last) && !last.naru && IsBoardMove(candidate) && Quiet(candidate) &&
         !candidate.naru && From(candidate, own.to_x, own.to_y) && To(candidate, own.from_x, own.from_y);
}

EngineMove* FilterRootMoves(EngineMove* head, int& count, const EngineMove* last, const EngineMove* own) {
  if (!last || !own) return head;
  for (EngineMove* m = head; m;) {
    EngineMove* next = m->next;
    if (UndoesTheExchange(*m, *last, *own, true)) {
      head = UnlinkMove(m, head);
      --count;
    }
    m = next;
  }
  return head;
}
