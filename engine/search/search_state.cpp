/*
 * Holds the state that the root, node and quiescence searches share, and the helpers they use
 * around each move. Before a move is made, its check, pattern and estimate decide whether a leaf
 * may prune it. Once it is made, MakeChildRecord derives the child's record from the parent's with
 * the evaluation negated, and the repetition and mate helpers can settle the move without a deeper
 * search. The positional part stays out of a score until RefineScore adds it.
 */
#include "engine/eval/evaluation.h"
#include "engine/eval/king_proximity.h"
#include "engine/eval/positional_eval.h"
#include "engine/mate/ktsume.h"
#include "engine/position/checks.h"
#include "engine/position/value_tables.h"
#include "engine/search/move_patterns.h"
#include "engine/search/near_positions.h"
#include "engine/search/search_lists.h"
#include "engine/search/search_node.h"
#include "engine/search/time_allocation.h"
#include "engine/stages/search_line.h"
#include "engine/stages/threat_helpers.h"

int DrawIndex = 0;

const int DrawScore[8] = {-70, -70, -70, -70, 0, 0, 0, 0};

// The application passes -1, which lies outside the table: any index outside
// it scores a repetition as an even draw.
int DrawValue() { return DrawIndex >= 0 && DrawIndex < 8 ? DrawScore[DrawIndex] : 0; }

LineRepetition ClassifyLineRepetition(const EnginePosition& pos, const PositionKey& key, int ply, bool nodeInCheck,
                                      int lastPly) {
  if (ply < 3 || ply > lastPly) {
    if (ply < 3) FillReachTablePly(pos, key, ply);
    return LineRepetition::kSearch;
  }
  switch (ClassifyReach(pos, key, ply, SearchLine, nodeInCheck)) {
    case kReachNothing:
      // Unknown positions are entered only up to ply 5; from ply 6 to lastPly they are just looked
      // up.
      if (ply <= 5) FillReachTablePly(pos, key, ply);
      return LineRepetition::kSearch;
    case kReachSkip: return LineRepetition::kSkip;
    case kReachDraw: return LineRepetition::kDraw;
    case kReachWin: return LineRepetition::kWin;
    default: return LineRepetition::kSearch;
  }
}

// A limit of 1500 gives 5. Below 300 the result is 0, which also turns off the re-test of stored
// threats in RefutedByMate.
int FirstMateBudget() {
  const int limit = SearchLimit.load();
  return limit > 3000 ? 10 : limit / 300;
}

// Limits from 2500 to 4999 give 1, and smaller ones give 0, meaning no test.
int ExchangeLossMateBudget() {
  const int limit = SearchLimit.load();
  return limit > 5000 ? 2 : limit / 2500;
}

bool RefutedByMate(EnginePosition& pos, const NodeRecord& child, int ply, int tag, const ThreatRecord& threat,
                   int freshBudget) {
  EngineMove mate{};
  bool mated = false;
  const int budget = FirstMateBudget();
  if (threat.ply != 0 && budget > 0) {
    MateTestMode = 1;
    mated = KTsumeThreatCheck(threat.key, threat.move, pos, mate, budget) == 0;
  }
  if (!mated && freshBudget > 0) {
    MateTestMode = threat.ply != 0 ? 2 : 1;
    mated = QuickTsumeTest(pos, mate, freshBudget) == 0;
  }
  // Stored under the same key, ply and tag that MakeChildRecord looks up when callers pass the
  // move's from_x as tag, so the refutation can be found when the move comes up again.
  if (mated) HashStore(child.key, ply + 1, tag, kHashMated, 0, PackMove(mate), kHashMateCategory);
  return mated;
}

bool RetestsThreat(const EnginePosition& pos, const NodeRecord& child, const ThreatRecord& threat) {
  return threat.ply != 0 && (child.hash == nullptr || !HoldsResult(*child.hash)) && !KingInCheck(pos, pos.teban);
}

bool StoredThreatMates(EnginePosition& pos, const NodeRecord& child, int ply, int tag, const ThreatRecord& threat) {
  return RetestsThreat(pos, child, threat) && RefutedByMate(pos, child, ply, tag, threat, 0);
}

// With a table score of -70, the root side sees -70 and its opponent 70.
int DrawValueFor(int side) { return side == RootSide ? DrawValue() : -DrawValue(); }

// Must run before the move is made, while pos.teban is still the mover. BearsOnTheThreat reads the
// value one ply later from the search line.
int ThreatRelevance(const EnginePosition& pos, const EngineMove& m, int ply) {
  if (IsPass(m) || KindOf(m.my_koma) == OU || AttacksAt(pos, m.to_x, m.to_y).direct[pos.teban ^ 1] == 0) return 0;
  return ClassifyThreatMove(pos, &SearchLine[ply], ply, m);
}

int IterationDepth = 0;
int SearchPly = 1;
int RootSide = 0;
bool RootInCheck = false;
int RootPhase = 0;
int RootStrategy = 0;
EngineMove MoveArena[kMoveArenaSize];
ScoredMove ListArena[kListArenaSize];
int MoveArenaTop = 0;
int ListArenaTop = 0;

void ResetArenas() {
  MoveArenaTop = 0;
  ListArenaTop = 0;
  SearchPly = 1;
}

// The mover has just moved, so its charge counts in favour of the child's side to move and the
// other side's charge counts against it.
int ProximityTerm(const double sums[2], int mover) {
  if (GamePhase == 0) return 0;
  return ProximityCharge(sums[mover]) - ProximityCharge(sums[mover ^ 1]);
}

// Runs before the move, so pos.teban is the mover. The sums are copied, leaving the node's record
// unchanged.
int ChildEstimate(const NodeRecord& node, const EngineMove& move) {
  const EnginePosition& pos = *node.pos;
  const int mover = pos.teban;
  double sums[2] = {node.proximity[0], node.proximity[1]};
  if (GamePhase != 0 && !IsPass(move)) UpdateKingProximity(mover, pos, move, sums);
  return EvalDeltaPhase(pos, move, -node.eval) + ProximityTerm(sums, mover);
}

LeafMove ReadLeafMove(const EnginePosition& pos, int ply, const EngineMove& move) {
  const bool check = !IsPass(move) && IsOuteMove(pos, move);
  const int pattern = ply >= 5 ? RecentMovePattern(&SearchLine[ply], ply, move) : 0;
  return {check, pattern};
}

bool BearsOnTheThreat(int ply, const EngineMove& move) {
  const LineRecord& last = SearchLine[ply - 1];
  const int r = last.threatRelevance;
  // A relevance of 1 admits any move; another nonzero value names one origin square, so 76 admits
  // only a board move from x 7, y 6.
  const bool named = r == 1 || (r != 0 && !IsDrop(move) && r == move.from_x * 10 + move.from_y);
  return named && ThreatLineSquares(last.move, move) != 0;
}

bool PrunedByFutility(const NodeRecord& node, int ply, const EngineMove& move, const LeafMove& leaf, bool inCheck,
                      int alpha, int& best) {
  if (leaf.check || inCheck || BearsOnTheThreat(ply, move)) return false;
  const int estimate = ChildEstimate(node, move);
  // The estimate is the opponent's view. With margin 300, alpha 500 and estimate -150, the move
  // reaches at most 450 and is pruned.
  if (kFrontierMargin[RootPhase] - estimate >= alpha) return false;
  // Only the first pruned move sets this, so a node whose moves were all pruned does not look
  // mated.
  if (best == kLoss) best = -estimate;
  return true;
}

void MakeChildRecord(const NodeRecord& parent, const EngineMove& move, NodeRecord& child, int ply) {
  const EnginePosition& pos = *parent.pos;
  // The move is already on the board, so the side to move has changed and the mover is the other
  // one.
  const int mover = pos.teban ^ 1;
  child.pos = parent.pos;
  child.eval = EvalDelta(move, pos, -parent.eval);
  child.proximity[0] = parent.proximity[0];
  child.proximity[1] = parent.proximity[1];
  if (GamePhase != 0 && !IsPass(move)) UpdateKingProximity(mover, pos, move, child.proximity);
  child.score = child.eval + ProximityTerm(child.proximity, mover);
  child.refined = 0;
  UpdatePositionKey(pos, parent.key, move, child.key);
  child.hash = HashFind(child.key, ply + 1, move.from_x);
}

int16_t LineValue(const EngineMove& m, bool inCheck, int category, bool fromHash) {
  const bool quietDragon = KindOf(m.my_koma) == RY && !IsDrop(m) && m.his_koma == KomaNASHI;
  return static_cast<int16_t>((inCheck ? kLineInCheck : 0) | (quietDragon ? kLineQuietDragon : 0) |
                              (fromHash ? kLineFromHash : 0) | (category << kLineCategoryShift));
}

void StoreLineMove(int ply, const EngineMove& m, bool inCheck, int category, bool fromHash) {
  // Weights by base kind of the captured piece, HI to FU.
  constexpr int kCaptureWeight[8] = {0, 2, 2, 3, 2, 1, 1, 0};
  LineRecord& r = SearchLine[ply];
  r.move = m;
  r.move.value = LineValue(m, inCheck, category, fromHash);
  // Plies two apart belong to the same side: ply 5 adds to the sum at ply 3, while ply 1 starts
  // from 0.
  const int before = ply >= 2 ? SearchLine[ply - 2].captureSum : 0;
  r.captureSum = before + (IsPass(m) || m.his_koma == KomaNASHI ? 0 : kCaptureWeight[BaseKind(m.his_koma)]);
}

int OpeningHint(int ply, int side, int fromPly) {
  return RootPhase == 0 && ply >= fromPly ? OpeningPatternCode(&SearchLine[ply], ply, side) : kNoHint;
}

void RefineScore(NodeRecord& node, int hint) {
  // Callers may ask repeatedly; the first call's hint decides the positional part and later hints
  // are ignored.
  if (node.refined) return;
  node.score += EvaluatePositional(*node.pos, hint);
  node.refined = 1;
}
