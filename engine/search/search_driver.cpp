/*
 * Deepens over one root list whose entries keep their searched scores, so a finished depth orders
 * the moves for the next. PrepareSearchRoot sets the globals that the node search shares and must
 * succeed before SearchDepth is called. The search, the clock and the loop communicate through
 * StopFlag, and the saved root result bridges a depth that was stopped before it scored a move.
 */
#include "engine/search/search_driver.h"

#include "engine/eval/search_evaluation.h"
#include "engine/eval/senkei.h"
#include "engine/mate/ktsume_key.h"
#include "engine/position/attack_change.h"
#include "engine/position/checks.h"
#include "engine/position/position_key.h"
#include "engine/position/reach_table.h"
#include "engine/position/value_tables.h"
#include "engine/search/move_scoring.h"
#include "engine/search/near_positions.h"
#include "engine/search/root_result.h"
#include "engine/search/scored_list.h"
#include "engine/search/search_lists.h"
#include "engine/search/search_node.h"
#include "engine/search/tesuji_seed.h"
#include "engine/search/think_hook.h"
#include "engine/stages/search_line.h"
#include "engine/stages/threat_helpers.h"

namespace {

constexpr int kRootMoveRoom = 600;
// The root entries point into this array, so both stay in place for the whole think and the next
// think overwrites them.
EngineMove RootMoves[kRootMoveRoom];
ScoredMove RootEntries[kRootMoveRoom];
IterationObserver Observer = nullptr;

void SetPlyZero(const EnginePosition& pos, const EngineMove* last) {
  LineRecord& zero = SearchLine[0];
  zero = {};
  // Without a previous move, ply 0 counts as a pass.
  if (last == nullptr) {
    zero.move.from_x = zero.move.to_x = kPassX;
    return;
  }
  zero.move = *last;
  zero.move.value = static_cast<int16_t>(DangerousPawnPush(pos, *last));
}

}  // namespace

int SearchDepth(NodeRecord& root, ScoredMove*& list, int depth, PvRecord& pv) {
  IterationDepth = depth;
  pv.length = 0;
  pv.exact = 1;
  pv.category = 12;
  int alpha = 0, beta = 0;
  InitWindow(alpha, beta);
  ThreatRecord threats[2] = {};
  // When passing at the root was found to be mated, the opponent's slot starts out with a pass at
  // ply 1, keyed for the opponent.
  if (RootPassMated) {
    ThreatRecord& t = threats[root.pos->teban ^ 1];
    t.move = EngineMove{};
    t.move.from_x = t.move.to_x = kPassX;
    KTsumeKey(*root.pos, root.pos->teban ^ 1, t.key);
    t.ply = 1;
  }
  ResetArenas();
  return SearchRoot(root, list, alpha, beta, pv, threats);
}

bool PrepareSearchRoot(EnginePosition& pos, const EngineMove* last, int strategy, const TimeBudget& budget,
                       NodeRecord& root) {
  ThreatWord = 0;
  StampSearchStart();
  root = NodeRecord{};
  root.pos = &pos;
  CalcPositionKey(pos, root.key);
  RootSide = pos.teban;
  SetPlyZero(pos, last);
  RootStrategy = strategy;
  // Only the side to move gets a strategy; the opponent's stays 0.
  int strategies[2] = {0, 0};
  strategies[pos.teban] = strategy;
  SearchEvaluation evaluation;
  if (!PrepareSearchEvaluation(pos, strategies, evaluation)) return false;
  RootPhase = evaluation.phase;
  root.eval = root.score = evaluation.score;
  root.proximity[0] = evaluation.proximity[0];
  root.proximity[1] = evaluation.proximity[1];
  FillReachTable(pos, root.key);
  ResetAttackChanges();
  ReachThinkStage(ThinkStage::kSearchSetUp);
  ResetSearchClock(budget);
  RootInCheck = KingInCheck(pos, pos.teban);
  // Cleared before the root moves are listed, because listing evasions may set it again.
  RootLost = false;
  ResetBest();
  return true;
}

void SetIterationObserver(IterationObserver observer) { Observer = observer; }

int LogDepthEnd(int /*depth*/, int /*stopped*/) { return ElapsedTime(); }

int SearchIterative(EnginePosition& pos, int maxDepth, EngineMove* last, PvRecord& pv, int& strategy,
                    uint32_t& lineMask, uint32_t preferenceMask, const TimeBudget& budget, int& aborted) {
  aborted = 0;
  strategy = ChooseSenkei(pos, lineMask, strategy, preferenceMask);
  NodeRecord root;
  if (!PrepareSearchRoot(pos, last, strategy, budget, root)) {
    aborted = 1;
    pv.length = 0;
    return 0;
  }
  const EngineMove* beforeLast = last ? last->prev : nullptr;

  int count = 0;
  EngineMove* moves = MakeRootMoves(pos, count, RootMoves, last, beforeLast, maxDepth);
  if (count == 0) {
    pv.length = 0;
    return kLoss;
  }
  // A forced move is returned without a search, so the value is a marker and no judgement of the
  // position.
  if (count == 1) {
    SetPv(pv, PackMove(*moves));
    return kNoScore;
  }
  ScoredMove* list = MakeListNodes(RootEntries, moves, 5);
  ScoreRootMoves(pos, list);
  list = SortScoredList(list);
  // Gives the fallback after the loop a move even if depth 2 is stopped at once.
  SetBestMove(*list->move);
  if (maxDepth <= 1) {
    SetPv(pv, PackMove(*list->move));
    return list->score;
  }

  // Must come before the seeding, whose entries live in the same table.
  HashClear();
  if (!RootInCheck) SeedTesuji(pos, root.key, 1);
  int value = kLoss;
  for (int depth = 2; depth <= maxDepth; ++depth) {
    value = SearchDepth(root, list, depth, pv);
    FirstIterationDone = true;
    // The limit moves to 9 from either side: 6 is raised and 12 is lowered.
    if (ExtensionUsed && StopFlag == 0) maxDepth = 9;
    // Drops what deeper plies added and keeps the root's entries for the next depth.
    CutReachTable(ReachCountAtPly[0]);
    const int elapsed = LogDepthEnd(depth, StopFlag);
    if (StopFlag) {
      list = RemoveUnscored(list);
      // Nothing was scored at this depth, so the length and score saved after an earlier one
      // return; SearchDepth had set the length to 0.
      if (list == nullptr) {
        pv.length = GetBestValue();
        value = GetBestScore();
        break;
      }
    } else {
      StopFlag = ShouldStopDeepening(depth, elapsed);
      if (Observer) Observer({depth, value, NodeCount, &pv});
    }
    list = SortScoredList(list);
    for (ScoredMove* e = list; e; e = e->next) e->tried = 0;
    if (StopFlag) break;
    // Starts at the second entry, so the best move stays in front.
    if (list->next) ReorderRootMoves(pos, list->next);
    // After a lost value the move from an earlier depth is kept.
    if (value != kLoss) SetBestMove(*list->move);
    if (CutToWidth(pos, list, depth) == 1) break;
    SetBestValue(pv.length);
    SetBestEntry(*list);
  }
  EngineMove best;
  // Used only when the variation is empty. Outside check, a stored move that gives check is not
  // played and the variation stays empty.
  if (pv.length < 1 && GetBestMove(best) && (RootInCheck || !IsOuteMove(pos, best))) SetPv(pv, PackMove(best));
  return RootLost ? kLoss : value;
}
