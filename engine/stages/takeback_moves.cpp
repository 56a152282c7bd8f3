/*
 * Lists the captures of the enemy piece on one square and reports the best gain through `best`,
 * which is 0 when no enemy piece stands there.
 */
#include "engine/stages/takeback_moves.h"

#include <algorithm>

#include "engine/position/move_records.h"
#include "engine/position/move_writer.h"
#include "engine/stages/stage_terms.h"

namespace {

constexpr int kClearlyLosing = -400;
constexpr int kUndefendedPieceWon = 101;

}  // namespace

int GenTakebackMoves(const EnginePosition& pos, int x, int y, std::span<EngineMove> area, int& best) {
  const int side = pos.teban;
  best = 0;
  if (!EnemyAt(pos, side, x, y)) return 0;
  MoveWriter out(area);
  const AttackRecord& r = AttacksAt(pos, x, y);
  const uint8_t victim = pos.koma[pos.ban[x][y]].code;
  const bool defended = r.direct[side ^ 1] > 0;
  for (int i = 0; i < r.direct[side]; ++i) {
    const int attacker = r.slots[side][i];
    if (defended) {
      const int value = ExchangeValue(pos, side, KindOf(victim), x, y, attacker);
      // Attackers come cheapest first, so the walk ends at the first heavy loss: a value of -400
      // is still written, -401 and the attackers after it are not.
      if (value < kClearlyLosing) break;
      best = std::max(best, value);
    } else if (KindOf(victim) != FU) {
      // An undefended pawn leaves `best` at 0.
      best = std::max(best, kUndefendedPieceWon);
    }
    const PieceEntry& a = pos.koma[attacker];
    out.Add(BoardMoveRecord(pos, attacker, x, y, MayPromote(side, a.code, a.y, y) ? 1 : 0, 0));
  }
  return out.Count();
}
