#include "engine/eval/senkei_tuning.h"
#include "engine/position/checks.h"
#include "engine/position/make_move.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/sennichite_table.h"
#include "engine/position/static_exchange.h"
#include "engine/position/value_tables.h"
#include "engine/search/mate_threats.h"
#include "engine/search/move_scoring.h"
#include "engine/search/near_positions.h"
#include "engine/search/scored_list.h"
#include "engine/search/search_lists.h"
#include "engine/search/search_node.h"
#include "engine/search/tesuji_seed.h"
#include "engine/search/time_allocation.h"
#include "engine/stages/search_line.h"

namespace {

// A root move into a position of the game's history: a draw, a perpetual
// check that loses, or the opponent's perpetual check that wins.
enum class RootRepetition { kNone, kDraw, kCheckRepeat, kWin };

RootRepetition ClassifyRootRepetition(const EnginePosition& pos, const PositionKey& key) {
  if (FindSennichiteEntry(key, pos.teban) == nullptr) return RootRepetition::kNone;
  if (KingInCheck(pos, pos.teban)) return RootRepetition::kCheckRepeat;
  return RootInCheck ? RootRepetition::kWin : RootRepetition::kDraw;
}

// After the reply took on the move's square, the twin without promotion and
// the other drops to that square fare no better.
void MarkTwins(ScoredMove* entry, const PvRecord& childPv) {
  if (childPv.length < 1 || childPv.moves[0] == kNoMove) return;
  const EngineMove& m = *entry->move;
  if (!ReplyLandsOn(childPv.moves[0], m.to_x, m.to_y)) return;
  const int kind = KindOf(m.my_koma);
  const bool promotingMinor = !IsDrop(m) && m.naru && (kind == GI || kind == KE || kind == KY);
  const bool pawnDrop = IsDrop(m) && kind == FU;
  for (ScoredMove* e = entry->next; e; e = e->next) {
    const EngineMove& t = *e->move;
    if (t.to_x != m.to_x || t.to_y != m.to_y) continue;
    if ((promotingMinor && !t.naru && t.from_x == m.from_x && t.from_y == m.from_y) || (pawnDrop && IsDrop(t))) {
      e->tried = 1;
      e->score = entry->score;
    }
  }
}

// The opponent mates after the root move (made): its stored threat still
// holds or a fresh test finds one, or the move weakened the mover's own king
// zone and the opponent then mates. Otherwise, where the move changed the
// attack on the opponent's king, the opponent's best capture is tested for a
// mate of the mover after it (the reply is stored as refuted).
bool MoveAllowsAMate(EnginePosition& pos, const EngineMove& m, NodeRecord& child, const ThreatRecord& threat) {
  if (RetestsThreat(pos, child, threat)) return RefutedByMate(pos, child, 1, m.from_x, threat, 2 * FirstMateBudget());
  const int zone = KingZoneChanged(pos, m);
  if ((zone & kZoneOwnKing) && !RootPassMated && !RootLost &&
      RefutedByMate(pos, child, 1, m.from_x, ThreatRecord{}, FirstMateBudget())) {
    return true;
  }
  if (KingInCheck(pos, pos.teban)) return false;
  if (RootInCheck || ((zone & (kZoneCapture | kZoneEnemyKing)) && ThreatOnSquare(child, m, 1) == 1)) {
    EngineMove reply{};
    if (FindBestCapture(pos, reply) == 0) reply.from_x = reply.to_x = kPassX;
    ThreatAfterMove(child, m, reply, 1);
  }
  return false;
}

void MarkRestUnscored(ScoredMove* from) {
  for (ScoredMove* e = from; e; e = e->next) e->score = kUnscored;
}

}  // namespace

int SearchRoot(NodeRecord& root, ScoredMove*& list, int alpha, int beta, PvRecord& pv, ThreatRecord threats[2]) {
  ++NodeCount;
  if (StopFlag) return kAbort;
  EnginePosition& pos = *root.pos;
  int best = kLoss;
  ScoredMove* bestEntry = nullptr;
  KillerList killers;
  bool tuned = false;
  for (ScoredMove* e = list; e; e = e->next) {
    if (e->tried) continue;
    EngineMove& m = *e->move;
    SearchLine[1].threatRelevance = ThreatRelevance(pos, m, 1);
    if (tuned) {
      RestorePstBlock(RootSide);
      tuned = false;
    }
    MakeMove(pos, m, true);
    NodeRecord child;
    MakeChildRecord(root, m, child, 1);
    if (KingInCheck(pos, RootSide) || (child.hash && child.hash->value == kHashMated)) {
      e->score = kLoss;
      UnmakeMove(pos, m, true);
      continue;
    }
    const RootRepetition repetition = ClassifyRootRepetition(pos, child.key);
    if (repetition != RootRepetition::kNone) {
      UnmakeMove(pos, m, true);
      const int value = repetition == RootRepetition::kCheckRepeat ? kCheckRepetition
                        : repetition == RootRepetition::kWin       ? kWin
                                                                   : DrawValue();
      e->score = value;
      if (value > best) {
        best = value;
        bestEntry = e;
        SetPv(pv, PackMove(m));
        pv.category = 5;
      }
      if (repetition == RootRepetition::kWin || value >= beta) {
        list = MoveToFront(e, list);
        return value;
      }
      if (value > alpha) alpha = value;
      continue;
    }
    FillReachTablePly(pos, child.key, 1);
    if (MoveAllowsAMate(pos, m, child, threats[RootSide ^ 1])) {
      e->score = kLoss;
      UnmakeMove(pos, m, true);
      continue;
    }
    StoreLineMove(1, m, RootInCheck, 5, false);
    if (RootPhase <= 1 && (child.hash == nullptr || !HoldsResult(*child.hash))) SeedTesuji(pos, child.key, 2);
    if (RootPhase <= 1 && !IsPass(m)) tuned = TunePstInSearch(pos, m, RootPhase, RootStrategy) != 0;
    ThreatRecord childThreats[2];
    ChildThreats(threats, child, 2, childThreats);
    PvRecord childPv;
    SearchPly = 2;
    const int value = -SearchNode(child, *e, e->extension, 0, -beta, -alpha, childPv, -1, killers, false, childThreats);
    SearchPly = 1;
    UnmakeMove(pos, m, true);
    e->score = value;
    if (value == kNoScore) {
      MarkRestUnscored(e);
      break;
    }
    MarkTwins(e, childPv);
    if (value > best) {
      best = value;
      bestEntry = e;
      SetPv(pv, PackMove(m), childPv);
      pv.category = 5;
      if (IterationDepth >= 3) IterationScore = value;
      if (value > alpha) e->score += 400;
    }
    // Every depth searches the full window, so only a win reaches beta.
    if (value >= beta) {
      list = MoveToFront(e, list);
      if (tuned) RestorePstBlock(RootSide);
      return value;
    }
    if (value > alpha) alpha = value;
  }
  if (tuned) RestorePstBlock(RootSide);
  if (bestEntry) list = MoveToFront(bestEntry, list);
  return best;
}
