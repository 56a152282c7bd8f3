/*
 * Thins a move list in place; SlotOf supplies the key that decides which records need a full
 * comparison.
 */
#include "engine/stages/stamped_duplicates.h"

#include <array>

#include "engine/stages/node_count.h"
#include "engine/stages/stage_terms.h"

namespace {

int SlotOf(const EngineMove& m) {
  if (IsPass(m)) return 0;
  // Equal moves must share a slot, so the key of a drop leaves out the from-rank, which
  // SameStageMove ignores too.
  if (IsDrop(m)) return (17 * m.my_koma + 33 * m.to_y - 125 * m.to_x) & 255;
  return (m.my_koma + 11 * m.from_y + 17 * m.from_x + 33 * m.to_y - 119 * m.to_x + m.naru) & 255;
}

}  // namespace

int RemoveStampedDuplicates(std::span<EngineMove> moves, uint32_t stampOffset) {
  if (moves.empty()) return 0;
  std::array<uint32_t, 256> slots{};
  const uint32_t stamp = static_cast<uint32_t>(NodeCount) + stampOffset;
  size_t kept = 1;
  slots[SlotOf(moves[0])] = stamp;
  for (size_t i = 1; i < moves.size(); ++i) {
    const int slot = SlotOf(moves[i]);
    bool duplicate = false;
    if (slots[slot] == stamp) {
      for (size_t j = 0; j < kept && !duplicate; ++j) duplicate = SameStageMove(moves[j], moves[i]);
    }
    if (duplicate) continue;
    slots[slot] = stamp;
    // `kept` never exceeds i, so no unread record is overwritten.
    moves[kept++] = moves[i];
  }
  return static_cast<int>(kept);
}
