/*
 * Chooses the engine's move by trying cheap answers before costly ones: a king that can be
 * captured, the book, a short mate test, then the iterative search. ThinkMove steps the engine
 * phase before the mate test and again before the search; a failed step means the request was
 * stopped, and it leaves without a move. The line masks and the chosen strategy are kept outside
 * the call. TsumeReplySelect is the shorter path for mate problems.
 */
#include "engine/interface/think_move.h"

#include "engine/book/joseki_select.h"
#include "engine/eval/senkei.h"
#include "engine/interface/engine_game.h"
#include "engine/interface/engine_state.h"
#include "engine/interface/think_clock.h"
#include "engine/mate/ktsume.h"
#include "engine/mate/ktsume_table.h"
#include "engine/mate/tsume_reply.h"
#include "engine/position/value_tables.h"
#include "engine/search/search_driver.h"
#include "engine/search/search_node.h"
#include "engine/search/think_hook.h"
#include "engine/search/time_allocation.h"

namespace {

constexpr int kGameBookWeights[4] = {20, 10, 1, 0};
constexpr int kTsumeBookWeights[4] = {20, 10, 5, 0};
constexpr int kExtension = 6000;

// The lines the book may choose from: the side's line so far within its
// preference, or the preference alone at the start of a line.
uint32_t BookStrategyMask(int side) {
  const uint32_t line = BookLineMask[side];
  const uint32_t allowed = AllowedSenkeiMask[side];
  if (line == kAllSenkeiMask) return allowed;
  return (line & allowed) != 0 ? line & allowed : line;
}

int SenteView(int value, int side) { return side == 0 ? value : -value; }

// Fills the piece numbers of the variation's first move from the position.
void UnpackResult(const EnginePosition& pos, PackedMove packed, EngineMove& result) {
  if (packed == kNoMove) {
    result = EngineMove{};
    result.from_x = result.to_x = kPassX;
    return;
  }
  UnpackMove(pos, packed, result);
}

}  // namespace

int TsumeFirstCheck(EnginePosition& pos, EngineMove& move, int budget) {
  if (!KTsumeTableReady) return 1;
  // The quick probe reads what the table already holds, so it must run before the clear. A budget
  // of 600 is then cut to 300, while 400 stays 400.
  if (KTsumeQuick(pos, move) == 0) return 0;
  KTsumeClear();
  return KTsumeCheck(pos, move, budget > 500 ? 300 : budget) == kKTsumeMate ? 0 : 1;
}

int ThinkMove(EnginePosition& pos, EngineMove* last, EngineMove& result, EngineInfo& info, bool ponder) {
  const int side = pos.teban;
  if (KingInCheck(pos, side ^ 1)) {
    info.yosoku = 0;
    info.phase = 3;
    info.value = SenteView(kWin, side);
    return kThinkWinClaim;
  }
  info.yosoku = 0;
  if (GameBook && (RequestLevel != 0 || ThinkTesuu() <= 10)) {
    // A copy, so that the side's mask changes only when the book supplies a move.
    uint32_t lineMask = BookLineMask[side];
    if (JosekiSelect(*GameBook, pos, kGameBookWeights, result, lineMask, BookStrategyMask(side))) {
      BookLineMask[side] = lineMask;
      info.value = 0;
      info.phase = 0;
      ChosenSenkei = 0;
      return 0;
    }
  }
  TimeBudget budget{};
  const int allowed = ThinkTimeBudget(budget);
  if (!StepEnginePhase(kEngineRequested, kEngineMateFirst)) return kThinkPonderStopped;
  ReachThinkStage(ThinkStage::kMateFirst);
  EngineMove mate{};
  const bool mateFound = MaxDepth > 2 && TsumeFirstCheck(pos, mate, allowed / 20) == 0;
  int kouryo = 0;
  // This comes before the mate is used, so a stop that arrived during the mate test wins over a
  // mate found.
  if (!StartSearchClock(ponder, kouryo)) return kThinkPonderStopped;
  if (mateFound) {
    info.phase = 4;
    info.value = SenteView(kWin + 1, side);
    result = mate;
    return 0;
  }
  budget.limit = SearchLimit.load();
  budget.allowance = kouryo;
  budget.extension = kExtension;
  PvRecord pv;
  int strategy = info.senkei;
  int aborted = 0;
  const int score =
      SearchIterative(pos, MaxDepth, last, pv, strategy, BookLineMask[side], AllowedSenkeiMask[side], budget, aborted);
  if (aborted) return kThinkNoTables;
  // kNoScore is a marker and must not change sign for gote.
  info.value = score == kNoScore ? kNoScore : SenteView(score, side);
  info.phase = GamePhase + 1;
  ChosenSenkei = strategy;
  if (pv.length == 0) return kThinkNoMove;
  UnpackResult(pos, pv.moves[0], result);
  if (pv.length >= 2) info.yosoku = pv.moves[1];
  return 0;
}

bool TsumeReplySelect(EnginePosition& pos, const EngineMove* last, EngineMove& move, int limit) {
  if (GameBook) {
    uint32_t lineMask = kAllSenkeiMask;
    if (JosekiSelect(*GameBook, pos, kTsumeBookWeights, move, lineMask, kAllSenkeiMask)) return true;
  }
  // Without a last move the solver is handed a pass.
  EngineMove none{};
  none.from_x = none.to_x = kPassX;
  TsumeReplyMove(pos, last ? *last : none, move, limit);
  return move.from_x != -1;
}
