/*
 * Picks a book move for the position and turns it into a move the engine can play. The entry's
 * lines are first filtered by strategy, then one is drawn at random by the weight of its level,
 * and the drawn move is looked up among the generated legal moves. Only one draw is made: if that
 * move has no legal counterpart, the selection fails and no other line is tried.
 */
#include "engine/book/joseki_select.h"

#include <array>

#include "engine/book/joseki_move.h"
#include "engine/eval/senkei.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/pawn_drop_mate.h"
#include "engine/position/position_key.h"

namespace {

constexpr uint32_t kYaguraClassBit = 1u << 30;
constexpr uint32_t kStrategy1Bit = 1u;
// An entry stores its move count in one byte, so arrays of this size hold any line.
constexpr int kMaxBookMoves = 255;

// A line of the special class counts as strategy 1 as well.
constexpr uint32_t EffectiveMask(uint32_t mask) { return mask & kYaguraClassBit ? mask | kStrategy1Bit : mask; }

// Which of the entry's lines the strategy mask lets count.
std::array<bool, kMaxBookMoves> CountingLines(std::span<const uint32_t> masks, uint32_t strategyMask) {
  std::array<bool, kMaxBookMoves> counts{};
  bool anyYagura = false;
  bool anyShared = false;
  for (uint32_t mask : masks) {
    anyYagura |= (mask & kYaguraClassBit) != 0;
    anyShared |= (EffectiveMask(mask) & strategyMask) != 0;
  }
  for (size_t i = 0; i < masks.size(); ++i) {
    const uint32_t mask = EffectiveMask(masks[i]);
    if (strategyMask == kAllSenkeiMask) {
      counts[i] = true;
    } else if (strategyMask & kYaguraClassBit && anyYagura) {
      // When the special class is asked for and present, it shuts out lines that merely share
      // another strategy bit.
      counts[i] = (mask & kYaguraClassBit) != 0;
    } else {
      // If no line shares a strategy, all count. For masks 1 and 4, strategy 4 keeps the second
      // line, while strategy 2 keeps both.
      counts[i] = !anyShared || (mask & strategyMask) != 0;
    }
  }
  return counts;
}

// The index of the weighted random choice, or -1 when every weight is 0.
int ChooseWeighted(const JosekiLine& line, const int weights[4], uint32_t strategyMask) {
  const std::array<bool, kMaxBookMoves> counts = CountingLines(line.masks, strategyMask);
  std::array<uint32_t, kMaxBookMoves> cumulative;
  uint32_t total = 0;
  for (size_t i = 0; i < line.moves.size(); ++i) {
    if (counts[i]) total += static_cast<uint32_t>(weights[JosekiDecodeMove(line.moves[i]).level]);
    // A line that does not count repeats the previous total and cannot be drawn. Weights 5, 0, 3
    // give 5, 5, 8: r = 5 skips the second line and takes the third.
    cumulative[i] = total;
  }
  // Also keeps the modulo below from dividing by zero.
  if (total == 0) return -1;
  const uint32_t r = NextRandom() % total;
  for (size_t i = 0; i < line.moves.size(); ++i) {
    if (r < cumulative[i]) return static_cast<int>(i);
  }
  return 0;
}

bool Matches(const EngineMove& generated, const JosekiMoveFields& m) {
  if (generated.to_x != m.toFile || generated.to_y != m.toRank) return false;
  if (m.fromFile == 0) {
    // One numbering only: the application's type 1 歩 .. 7 飛 is engine kind 8 - type.
    return IsDrop(generated) && m.fromRank >= 1 && m.fromRank <= 7 && BaseKind(generated.my_koma) == 8 - m.fromRank;
  }
  return generated.from_x == m.fromFile && generated.from_y == m.fromRank && (generated.naru != 0) == m.promote;
}

}  // namespace

bool JosekiMatchMove(EnginePosition& pos, uint16_t bookMove, EngineMove& move) {
  JosekiMoveFields m = JosekiDecodeMove(bookMove);
  // Book moves are stored in the mover's frame, while generated moves use board coordinates.
  if (pos.teban == 1) m = JosekiTurnMove(m);
  std::array<EngineMove, 1000> area;
  int count = 0;
  EngineMove* head = GenAllMoves(pos, count, area);
  head = FilterLegalMoves(pos, head, count);
  for (EngineMove* g = head; g; g = g->next) {
    if (!Matches(*g, m) || IsPawnDropMate(pos, *g)) continue;
    move = *g;
    // The copy is cut loose from the generated list, so the caller gets a single move without
    // links.
    move.prev = move.next = nullptr;
    return true;
  }
  return false;
}

int JosekiSelect(const JosekiBook& book, EnginePosition& pos, const int weights[4], EngineMove& move,
                 uint32_t& lineMask, uint32_t strategyMask) {
  const JosekiLine line = JosekiLookup(book, pos);
  if (line.moves.empty()) return 0;
  const int chosen = ChooseWeighted(line, weights, strategyMask);
  if (chosen < 0 || !JosekiMatchMove(pos, line.moves[chosen], move)) return 0;
  const uint32_t mask = line.masks[chosen];
  // Bit 30 is replaced by bit 0: 0x40000002 is reported as 3.
  lineMask = mask & kYaguraClassBit ? (mask & ~kYaguraClassBit) | kStrategy1Bit : mask;
  return 1;
}
