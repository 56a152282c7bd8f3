/*
 * Converts move records to and from a 32-bit form without piece numbers, which unpacking reads
 * back from the given position, and takes records out of their lists.
 */
#include "engine/position/engine_move.h"

PackedMove PackMove(const EngineMove& m) {
  if (IsPass(m)) return kNoMove;
  const bool drop = IsDrop(m);
  // The masks keep a negative field from spilling into its neighbours. A drop stores 0 for from_y
  // and the captured code, so leftovers in those fields cannot make equal drops differ.
  const uint32_t bits = static_cast<uint32_t>(m.from_x & 15) | static_cast<uint32_t>(drop ? 0 : m.from_y & 15) << 4 |
                        static_cast<uint32_t>(m.to_x & 15) << 8 | static_cast<uint32_t>(m.to_y & 15) << 12 |
                        static_cast<uint32_t>(m.my_koma & 0x7F) << 16 |
                        static_cast<uint32_t>(drop ? 0 : m.his_koma & 0x7F) << 23 |
                        static_cast<uint32_t>(m.naru & 3) << 30;
  return static_cast<PackedMove>(bits);
}

void UnpackMove(const EnginePosition& pos, PackedMove packed, EngineMove& out) {
  out = {};
  if (packed == kNoMove) {
    out.from_x = out.to_x = kPassX;
    out.my_number = out.his_Number = kEmptyPiece;
    return;
  }
  const uint32_t bits = static_cast<uint32_t>(packed);
  out.from_x = static_cast<int8_t>(bits & 15);
  out.from_y = static_cast<int8_t>(bits >> 4 & 15);
  out.to_x = static_cast<int8_t>(bits >> 8 & 15);
  out.to_y = static_cast<int8_t>(bits >> 12 & 15);
  out.my_koma = static_cast<uint8_t>(bits >> 16 & 0x7F);
  out.his_koma = static_cast<uint8_t>(bits >> 23 & 0x7F);
  out.his_Number = static_cast<int8_t>(CellAt(pos, out.to_x, out.to_y));
  if (IsDrop(out)) {
    const int kind = BaseKind(out.my_koma);
    // A hand piece has no square to look up, so its number comes from the kind's stack; a kind
    // outside HI to FU never indexes it.
    out.my_number = kind >= HI && kind <= FU ? pos.HandStack[HandStackTop(pos, kind)] : kEmptyPiece;
    out.his_Number = kEmptyPiece;
  } else {
    out.my_number = static_cast<int8_t>(CellAt(pos, out.from_x, out.from_y));
    out.naru = static_cast<int8_t>(bits >> 30);
  }
}

// The removed record keeps its own prev and next, so a caller can still step on from it.
EngineMove* UnlinkMove(EngineMove* move, EngineMove* head) {
  if (!move) return head;
  if (move->prev) {
    move->prev->next = move->next;
  } else {
    head = move->next;
  }
  if (move->next) move->next->prev = move->prev;
  return head;
}
