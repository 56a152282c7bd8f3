/*
 * Resolves the leaves of the node search: evasions when the side to move is in check, otherwise
 * captures or the moves generated for a standing threat. Each call puts its moves on the shared
 * arenas, scores and sorts them, makes them one at a time, filters them, and searches the rest by
 * calling itself with the window negated and swapped. The board, the search line and SearchPly are
 * shared by the whole line, so each move is unmade and the ply put back before the loop goes on or
 * returns.
 */
#include <algorithm>

#include "engine/mate/mate_in_one.h"
#include "engine/position/checks.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/search/mate_threats.h"
#include "engine/search/move_scoring.h"
#include "engine/search/scored_list.h"
#include "engine/search/search_node.h"
#include "engine/search/time_allocation.h"
#include "engine/stages/capture_moves.h"
#include "engine/stages/move_category.h"
#include "engine/stages/search_line.h"
#include "engine/stages/threat_helpers.h"

namespace {

// Restores the arenas' tops when a quiescence call returns.
class ArenaMark {
 public:
  // Entries above the saved tops belong to this call and its children, so every return path gives
  // them back at once.
  ArenaMark() : moves_(MoveArenaTop), list_(ListArenaTop) {}
  ~ArenaMark() {
    MoveArenaTop = moves_;
    ListArenaTop = list_;
  }

 private:
  int moves_, list_;
};

// The static value of a quiescence node that may not capture any more.
int StaticValue(NodeRecord& node, int alpha, int beta, int futility, int hint) {
  const int phase = RootPhase;
  const bool threat = ThreatWord != 0;
  const int gain = threat ? BestThreatGain(*node.pos) : BestCaptureGain(*node.pos);
  // A negative gain is never added: it loses outright under a threat or with futility set, and
  // otherwise leaves the score alone.
  if (gain < 0) {
    if (threat || futility) return kLoss;
  } else {
    node.score += gain;
  }
  const int margin = kFrontierMargin[phase];
  // Refining is spent only near the window: with margin 300, alpha 100 and beta 200, a score
  // strictly between -200 and 500 is refined.
  if (!node.refined && node.score > alpha - margin && node.score < beta + margin) RefineScore(node, hint);
  const int value = node.score;
  // The gain is taken back out so the record keeps the position's own score, including any
  // refinement just added.
  if (gain > 0) node.score -= gain;
  return value;
}

// Whether the first searched value loses to the position's own value: a
// refined value stands as it is; otherwise only a value within the margin of
// it is worth refining it for.
bool StandsPat(NodeRecord& node, int value, int margin, int hint) {
  // With margin 300 and an unrefined score of 100, a value of 450 beats it and -250 loses to it;
  // values from -200 to 400 need the refined score.
  if (!node.refined) {
    if (value > node.score + margin) return false;
    if (value < node.score - margin) return true;
    RefineScore(node, hint);
  }
  return value <= node.score;
}

ScoredMove* ListMoves(std::span<EngineMove> moves, int category) {
  std::span<ScoredMove> entries{ListArena + ListArenaTop, moves.size()};
  ListArenaTop += static_cast<int>(moves.size());
  return MakeListNodesFromArray(entries, moves, category);
}

}  // namespace

int SearchQuiesce(NodeRecord& node, int /*category*/, int a, int b, int alpha, int beta, PvRecord& pv, int futility,
                  const ThreatRecord threats[2], int& resultCode) {
  SearchClockTest();
  if (StopFlag) return kAbort;
  pv.length = 0;
  resultCode = 1;
  EnginePosition& pos = *node.pos;
  const int ply = SearchPly;
  const int side = pos.teban;
  const int phase = RootPhase;
  const int margin = kFrontierMargin[phase];
  ArenaMark mark;
  const bool full = MoveArenaTop > kMoveArenaSize - kArenaReserve || ListArenaTop > kListArenaSize - kArenaReserve;
  const bool inCheck = KingInCheck(pos, side);
  if (ply >= kMaxSearchPly || full) {
    if (inCheck && !HasEvasion(pos)) return kLoss;
    RefineScore(node);
    return node.score;
  }
  std::span<EngineMove> area{MoveArena + MoveArenaTop, size_t(kMoveArenaSize - MoveArenaTop)};
  ScoredMove* head = nullptr;
  int best = kLoss;
  int hint = 0;
  const bool threat = ThreatWord != 0;
  if (inCheck) {
    int count = 0;
    GenEvasions(pos, count, area);
    // Being mated is a loss, except by a dropped pawn: that mate is illegal in shogi, so the side
    // that dropped it loses.
    if (count == 0 || !HasEvasion(pos)) {
      const EngineMove& last = SearchLine[ply - 1].move;
      return IsDrop(last) && BaseKind(last.my_koma) == FU ? kWin : kLoss;
    }
    MoveArenaTop += count;
    head = ListMoves(area.first(size_t(count)), int(MoveCategory::TAKEBACK));
    // Lets the children search deeper: with a and b both 0, the offset rises from 0 to 1.
    ++a;
  } else {
    if (Tsume1Test(pos)) return kWin;
    hint = OpeningHint(ply, side, 5);
    if (!threat && !futility && node.score >= beta - margin) {
      RefineScore(node, hint);
      if (node.score >= beta) return node.score;
    }
    const int target = DepthOffset(a, b) + IterationDepth;
    const int beyond = ply - target;
    // At IterationDepth 4 with no offset and a limit of 2, ply 6 still generates moves and ply 7
    // answers statically.
    if (beyond > kQuiescenceDepth[phase]) return StaticValue(node, alpha, beta, futility, hint);
    const int count =
        threat ? GenChangedSquareMoves(pos, beyond, area) : GenCaptureMoves(pos, &SearchLine[ply], beyond, area);
    if (count == 0) return StaticValue(node, alpha, beta, futility, hint);
    MoveArenaTop += count;
    head = ListMoves(area.first(size_t(count)), int(MoveCategory::CAPTURE));
  }
  // The position may stand pat on its own value unless it must answer a
  // threat or has been told to capture.
  const bool mayStandPat = !inCheck && !threat && !futility;
  if (head && head->next) {
    ScoreMoves(pos, head);
    head = SortScoredList(head);
  }
  bool searched = false;
  for (ScoredMove* e = head; e; e = e->next) {
    EngineMove& m = *e->move;
    const LeafMove leaf = ReadLeafMove(pos, ply, m);
    if (leaf.Skipped()) continue;
    if (PrunedByFutility(node, ply, m, leaf, inCheck, alpha, best)) continue;
    MakeMove(pos, m, true);
    if (KingInCheck(pos, side)) {
      UnmakeMove(pos, m, true);
      continue;
    }
    NodeRecord child;
    MakeChildRecord(node, m, child, ply);
    StoreLineMove(ply, m, inCheck, e->category, false);
    // StoreLineMove leaves this field alone; zero keeps the child's BearsOnTheThreat from acting
    // on an older move's value.
    SearchLine[ply].threatRelevance = 0;
    const LineRepetition repetition = ClassifyLineRepetition(pos, child.key, ply, inCheck, 9);
    if (repetition == LineRepetition::kWin) {
      UnmakeMove(pos, m, true);
      SetPv(pv, PackMove(m));
      return kWin;
    }
    if (repetition != LineRepetition::kSearch) {
      UnmakeMove(pos, m, true);
      if (repetition == LineRepetition::kDraw && DrawValueFor(side) > best) {
        best = DrawValueFor(side);
        SetPv(pv, PackMove(m));
        if (best >= beta) break;
      }
      continue;
    }
    if (StoredThreatMates(pos, child, ply, m.from_x, threats[side ^ 1])) {
      UnmakeMove(pos, m, true);
      continue;
    }
    PvRecord childPv;
    int code = 0;
    ThreatRecord childThreats[2];
    ChildThreats(threats, child, ply + 1, childThreats);
    // The child takes its ply from SearchPly, so this must be set before the call.
    SearchPly = ply + 1;
    const int value = -SearchQuiesce(child, e->category, a, b, -beta, -std::max(alpha, best), childPv, leaf.pattern,
                                     childThreats, code);
    SearchPly = ply;
    UnmakeMove(pos, m, true);
    // A negated kAbort equals kNoScore. The move is already unmade here, so the board stays
    // consistent while the search unwinds.
    if (value == kNoScore) return kAbort;
    // Only the first searched value is compared with standing pat; if it loses, the node's own
    // score becomes the floor for later moves.
    if (!searched && mayStandPat && StandsPat(node, value, margin, hint)) {
      searched = true;
      best = std::max(best, node.score);
      if (best >= beta) break;
      continue;
    }
    searched = true;
    if (value > best) {
      best = value;
      SetPv(pv, PackMove(m), childPv);
      if (best >= beta) break;
    }
  }
  // With every move skipped, pruned or rejected, the position's own value still counts.
  if (mayStandPat && !searched) {
    RefineScore(node, hint);
    best = std::max(best, node.score);
  }
  const int standPat = mayStandPat ? node.score : kLoss;
  if (!inCheck && best > standPat) resultCode = 2;
  return best;
}
