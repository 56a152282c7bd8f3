/*
 * Searches one node of a shogi game tree by negamax alpha-beta. SearchNode wraps the call in a
 * NodeSearch, whose Run takes the stages in a fixed order. Each stage's moves are generated,
 * filtered, scored and linked, then searched by recursion above the target ply or by quiescence
 * from the target ply on. What one stage learns (threats after a pass, recapture square, cut
 * state, moves tried) steers the later ones. Nodes share the arenas, ThreatWord, SearchPly,
 * SearchLine and IterationDepth as globals, so a node must put back what it changes before its
 * parent goes on.
 */
#include <algorithm>

#include "engine/position/checks.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/move_legality.h"
#include "engine/search/mate_threats.h"
#include "engine/search/move_scoring.h"
#include "engine/search/scored_list.h"
#include "engine/search/search_lists.h"
#include "engine/search/search_node.h"
#include "engine/search/tesuji_seed.h"
#include "engine/search/time_allocation.h"
#include "engine/stages/aki_moves.h"
#include "engine/stages/evade_moves.h"
#include "engine/stages/move_category.h"
#include "engine/stages/offense_moves.h"
#include "engine/stages/refute_moves.h"
#include "engine/stages/sdefense_moves.h"
#include "engine/stages/search_evasions.h"
#include "engine/stages/search_line.h"
#include "engine/stages/special_moves.h"
#include "engine/stages/stage_terms.h"
#include "engine/stages/takeback_moves.h"
#include "engine/stages/threat_helpers.h"

namespace {

using MC = MoveCategory;
// Ends a row of kStageOrder; Run also puts it in pv_.category to mean that no stage has produced a
// best move yet.
constexpr int kRowEnd = 12;
// Row 0 serves a node reached by a pass, row 1 every other node. The order carries data: TAKEBACK
// sets the excluded square that EVADE reads, and the searched PASS fills the threat list that
// REFUTE needs. The zeros padding row 0 are not read because kRowEnd comes first.
constexpr int kStageOrder[2][11] = {
    {int(MC::PBEST), int(MC::PASS), int(MC::OFFENSE), int(MC::AKI), int(MC::SPECIAL), kRowEnd},
    {int(MC::PBEST), int(MC::TAKEBACK), int(MC::EVADE), int(MC::KILLER), int(MC::PASS), int(MC::OFFENSE), int(MC::AKI),
     int(MC::SDEFENSE), int(MC::REFUTE), int(MC::SPECIAL), kRowEnd},
};
// Once this many moves are remembered, further ones are dropped, so a later stage may list and
// search such a move again, but nothing is written past the array.
constexpr int kMaxTried = 512;

EngineMove PassRecord() {
  EngineMove m{};
  m.from_x = m.to_x = kPassX;
  m.my_number = m.his_Number = kEmptyPiece;
  return m;
}

bool IsQuietDragonMove(const EngineMove& m) {
  return !IsDrop(m) && !IsPass(m) && KindOf(m.my_koma) == RY && m.his_koma == KomaNASHI;
}

// One call of the node search: the stages of the node and their move loops.
class NodeSearch {
 public:
  // Members initialise in declaration order, so pos_, ply_ and side_ must stay declared ahead of
  // inCheck_. SearchPly must already hold this node's ply, and teban the side to move.
  NodeSearch(NodeRecord& node, ScoredMove& entry, int a, int b, int alpha, int beta, PvRecord& pv,
             KillerList& parentKillers, bool reentry, const ThreatRecord threats[2])
      : node_(node), pos_(*node.pos), entry_(entry), a_(a), b_(b), alpha_(alpha), beta_(beta), pv_(pv),
        parentKillers_(parentKillers), reentry_(reentry), ply_(SearchPly), side_(pos_.teban),
        inCheck_(KingInCheck(pos_, side_)), moveTop_(MoveArenaTop), listTop_(ListArenaTop), threatWord_(ThreatWord) {
    threats_[0] = threats[0];
    threats_[1] = threats[1];
  }
  // Run has many return paths, so the arenas are released here: everything listed by this node is
  // dropped at once, as from a stack. Pointers to its entries must not outlive it.
  ~NodeSearch() {
    MoveArenaTop = moveTop_;
    ListArenaTop = listTop_;
    ThreatWord = threatWord_;
  }

  int Run();

 private:
  const EngineMove& Last() const { return SearchLine[ply_ - 1].move; }
  // Reads two plies back: at ply 2 this is slot 0 of the line, so a node needs a ply of at least
  // 2.
  const EngineMove& Own() const { return SearchLine[ply_ - 2].move; }
  // Valid only after Run has set target_. Positive in an interior node, zero or negative at the
  // frontier.
  int Remaining() const { return target_ - ply_; }
  // While true, the PASS, EVADE, KILLER, SDEFENSE and REFUTE stages generate nothing.
  bool ThreatMode() const { return ThreatWord != 0; }
  // Reserves nothing: the caller must raise MoveArenaTop by the moves it keeps, or the next list
  // overwrites them.
  std::span<EngineMove> FreeMoves() const { return {MoveArena + MoveArenaTop, size_t(kMoveArenaSize - MoveArenaTop)}; }

  void SetThreatWord();
  void SetFutility();
  int Generate(int category, std::span<EngineMove> area);
  ScoredMove* ListStage(int category);
  ScoredMove* DeepeningMove();
  ScoredMove* BlockFirst(ScoredMove* head) const;
  bool StaticPassAfterPass(int& result);
  bool MakeSearchable(ScoredMove& e, NodeRecord& child);
  void ThreatenedAfterPass(const NodeRecord& child);
  int ChildAlpha(const EngineMove& m) const;
  bool SearchInterior(ScoredMove* head, int& result);
  bool SearchFrontier(ScoredMove* head, int& result);
  void NarrowFrontier(const EngineMove& m, const PvRecord& childPv);
  bool Settle(ScoredMove& e, int value, const PvRecord& childPv, int& result);
  bool Improve(ScoredMove& e, int value, const PvRecord& childPv, int& result);
  bool Repeats(ScoredMove& e, const NodeRecord& child, int lastPly, int& repetition, int& result);
  bool ThreatensMate(const EngineMove& m, const NodeRecord& child);
  bool ExchangeLossMates(const EngineMove& m, const NodeRecord& child);
  bool RaisesAlphaEnough(const ScoredMove& e, int value, NodeRecord& child);
  bool AfterReply(ScoredMove& e, const PvRecord& childPv);
  void SkipUnpromotedTwin(ScoredMove& e);
  int SearchChild(ScoredMove& e, NodeRecord& child, int alpha, PvRecord& childPv);
  void RememberTried(ScoredMove* head);
  bool Tried(PackedMove m) const { return std::find(tried_, tried_ + triedCount_, m) != tried_ + triedCount_; }
  int Finish();

  NodeRecord& node_;
  EnginePosition& pos_;
  ScoredMove& entry_;
  int a_, b_, alpha_, beta_;
  PvRecord& pv_;
  KillerList& parentKillers_;
  KillerList killers_;  // handed to every child, shared by siblings
  bool reentry_;
  ThreatRecord threats_[2];
  int ply_, side_;
  bool inCheck_;
  int moveTop_, listTop_, threatWord_;
  // Moves refuted by a mate are skipped without a score, so a node where every move is refuted
  // returns kLoss with an empty line.
  int best_ = kLoss;
  // -1 means no futility; 0 and 1 are two grades of it. Either grade empties PASS, KILLER and
  // REFUTE and narrows OFFENSE by one ply.
  int futility_ = -1;
  int target_ = 0;
  // 0 while no stage has been cut short. Any other value empties SDEFENSE and REFUTE; 1 also
  // empties EVADE.
  int cutState_ = 0;
  // Filled by the TAKEBACK generator and read when that stage and later ones are reduced by place
  // in the list.
  int bestRecapture_ = 0;
  // The square TAKEBACK has dealt with, passed on to the EVADE generator; stays 0, 0 when TAKEBACK
  // did not run on a square.
  int excludedX_ = 0, excludedY_ = 0;
  bool hashMoveTried_ = false;
  bool knightMark_ = false;  // the side's previous move was a quiet knight attack
  // Keeps the PASS stage from listing a second pass when the hash move was one.
  bool firstWasPass_ = false;
  bool anyMoveTried_ = false;
  int bestCategory_ = 0;
  ThreatList threatList_{0, {}};
  // Which moves the frontier still searches.
  struct FrontierCaptures {
    bool capturesOnly = false;
    int onlyX = 0, onlyY = 0;      // in check: captures on this square only
    int closedX = 0, closedY = 0;  // no more captures on this square
    // With onlyX 5 and onlyY 5 a capture on 3, 3 is refused; with closedX 5 and closedY 5 it is
    // the capture on 5, 5 that is refused and the one on 3, 3 that passes.
    bool Allows(const EngineMove& m) const {
      if (!capturesOnly) return true;
      if (IsPass(m) || m.his_koma == KomaNASHI) return false;
      if (onlyX != 0 && (m.to_x != onlyX || m.to_y != onlyY)) return false;
      return closedX == 0 || m.to_x != closedX || m.to_y != closedY;
    }
  } frontierCaptures_;
  PackedMove tried_[kMaxTried];
  int triedCount_ = 0;
};

void NodeSearch::SetThreatWord() {
  // The re-entered node is the same position, so it keeps the word its outer search has just set.
  if (reentry_) return;
  ThreatWord = 0;
  if (inCheck_ && ply_ < 4) return;
  const LineRecord& own = SearchLine[ply_ - 2];
  const EngineMove& last = Last();
  const int relevance = own.threatRelevance;
  // A relevance of 1 accepts whatever the opponent played. Another nonzero value is a square
  // written as x * 10 + y: 76 accepts only a move that left x 7, y 6.
  if (relevance == 1 || (relevance != 0 && !IsPass(last) && relevance == last.from_x * 10 + last.from_y)) {
    ThreatWord = ThreatSignaturePly(pos_, own.move, last);
  }
  // When the side passed in between, the threat is looked for one own move further back; ply 5 is
  // the first where that slot is at least 1.
  if (ThreatWord == 0 && IsPass(own.move) && ply_ >= 5 && SearchLine[ply_ - 4].threatRelevance != 0) {
    ThreatWord = ::SetThreatWord(SearchLine[ply_ - 4].move, SearchLine[ply_ - 3].move, last);
  }
}

void NodeSearch::SetFutility() {
  const int phase = RootPhase;
  if (inCheck_ || phase == 0) return;
  const int m = kFrontierMargin[phase], low = kFutilityLow[phase], high = kFutilityHigh[phase];
  const bool afterTakeback = entry_.category == int(MC::TAKEBACK);
  // Compares alpha with the rough score first and refines only near a limit. With margin 100, low
  // 300 and high 800, a gap of 950 gives grade 1 at once, 500 gives 0 and then refines, 250
  // refines before deciding, and 150 stays at -1. After a takeback the grade never exceeds 0.
  const int gap = alpha_ - node_.score;
  if (gap - m > high) {
    futility_ = afterTakeback ? 0 : 1;
  } else if (gap - m > low) {
    futility_ = 0;
    if (!afterTakeback) {
      RefineScore(node_);
      // The score is read again rather than gap, since RefineScore may have changed it.
      if (alpha_ - node_.score > high) futility_ = 1;
    }
  } else if (gap + m > low) {
    RefineScore(node_);
    if (alpha_ - node_.score > low) futility_ = (!afterTakeback && alpha_ - node_.score > high) ? 1 : 0;
  }
}

// Writes a stage's candidates to area and returns how many. 0 leaves the stage empty; -1 is a
// special answer of EVADE meaning one move, to be listed under OFFENSE.
int NodeSearch::Generate(int category, std::span<EngineMove> area) {
  const LineRecord* line = &SearchLine[ply_];
  const int remaining = Remaining();
  switch (static_cast<MC>(category)) {
    case MC::PASS:
      if (reentry_ || firstWasPass_ || inCheck_ || ThreatMode() || futility_ != -1) return 0;
      if (knightMark_ && remaining < 4) return 0;
      area[0] = PassRecord();
      return 1;
    case MC::PBEST: {
      const HashEntry* h = node_.hash;
      if (reentry_ || h == nullptr || !HoldsResult(*h) || h->move == 0) return 0;
      // A stored kNoMove stands for a pass, which cannot answer a check. Any other stored move is
      // unpacked and must prove valid here before it is used.
      if (h->move == kNoMove) {
        if (inCheck_) return 0;
        area[0] = PassRecord();
      } else {
        UnpackMove(pos_, h->move, area[0]);
        if (!IsValidMove(pos_, area[0])) return 0;
      }
      hashMoveTried_ = true;
      return 1;
    }
    case MC::TAKEBACK: {
      // In check this stage has to supply every answer besides the hash move, because Run skips
      // all stages other than PBEST and TAKEBACK.
      if (inCheck_) {
        int count = 0;
        GenSearchEvasions(pos_, line, count, area);
        // The search's evasions leave some answers out; a node that is not
        // mated must not be scored as one, so it falls back to every answer.
        if (count == 0 && HasEvasion(pos_)) GenEvasions(pos_, count, area);
        return count;
      }
      const EngineMove& last = Last();
      if (IsPass(last) || DirectCount(pos_, side_, last.to_x, last.to_y) == 0) return 0;
      excludedX_ = last.to_x;
      excludedY_ = last.to_y;
      return GenTakebackMoves(pos_, last.to_x, last.to_y, area, bestRecapture_);
    }
    case MC::EVADE: {
      if (inCheck_ || ThreatMode() || cutState_ == 1) return 0;
      const int n = GenEvadeMoves(pos_, remaining, excludedX_, excludedY_, area);
      // With no evading move and no hash move, a pawn move following up the side's previous move
      // may fill area[0] instead.
      if (n == 0 && !hashMoveTried_ && !IsPass(Own()) && PawnFollowUp(pos_, Own(), area[0])) return -1;
      return n;
    }
    case MC::KILLER: {
      if (reentry_ || inCheck_ || ThreatMode() || futility_ != -1) return 0;
      int n = 0;
      // The list belongs to the parent and is filled by this node's siblings in Finish, so each
      // move is checked here. An invalid one leaves its slot to be overwritten: if the second of
      // three fails, the third lands in slot 1.
      for (int i = 0; i < parentKillers_.count; ++i) {
        UnpackMove(pos_, parentKillers_.moves[i], area[n]);
        if (IsValidMove(pos_, area[n])) ++n;
      }
      return n;
    }
    case MC::OFFENSE: {
      if (inCheck_) return 0;
      int breadth = remaining;
      // A futile node generates as if one ply nearer the frontier: 3 remaining plies become 2,
      // while 0 stays 0.
      if ((futility_ == 0 || futility_ == 1) && breadth >= 1) --breadth;
      return GenOffenseMoves(pos_, line, &Last(), breadth, area);
    }
    case MC::AKI: return inCheck_ || remaining < 2 ? 0 : GenAkiMoves(pos_, line, remaining, area);
    case MC::SDEFENSE: {
      if (inCheck_ || ThreatMode() || cutState_ != 0) return 0;
      int written = 0;
      return GenSdefenseMoves(pos_, written, remaining, area);
    }
    case MC::REFUTE:
      if (inCheck_ || ThreatMode() || futility_ != -1 || cutState_ != 0 || threatList_.count == 0) return 0;
      if (knightMark_ && remaining < 4) return 0;
      return GenRefuteMoves(pos_, threatList_, ply_, target_, area);
    case MC::SPECIAL: {
      if (inCheck_ || ply_ > 4) return 0;
      const EngineMove* own = IsPass(Own()) ? nullptr : &Own();
      return GenSpecialMoves(pos_, own, &Last(), ply_, area);
    }
    default: return 0;
  }
}

// Turns a stage into a linked list ready to search, or null when nothing is left after the moves
// already tried and those undoing the last exchange are dropped.
ScoredMove* NodeSearch::ListStage(int category) {
  std::span<EngineMove> area = FreeMoves();
  int n = Generate(category, area);
  int listed = category;
  if (n < 0) {  // the pawn follow-up of an empty EVADE stage
    n = 1;
    listed = int(MC::OFFENSE);
  }
  if (n <= 0) return nullptr;
  // Raised by all n moves, not just the appended ones, because the entries point into this area
  // and may refer to its last slot.
  MoveArenaTop += n;
  ScoredMove* tail = nullptr;
  std::span<ScoredMove> entries{ListArena + ListArenaTop, size_t(kListArenaSize - ListArenaTop)};
  const int appended = AppendStageMoves(entries, tail, area.first(size_t(n)), listed, {tried_, size_t(triedCount_)},
                                        Last(), Own(), ply_);
  if (appended == 0) return nullptr;
  ScoredMove* head = &entries[0];
  ListArenaTop += appended;
  if (category == int(MC::PBEST)) {
    // The hash move goes by the stage that first found it, so the stage rules in the move loops
    // still apply to it; a category beyond SPECIAL counts as OFFENSE.
    head->category = node_.hash->category <= int(MC::SPECIAL) ? node_.hash->category : int(MC::OFFENSE);
    head->move->value = kLineFromHash;
  }
  if (appended >= 2) {
    ScoreMoves(pos_, head);
    head = SortScoredList(head);
    if (category == int(MC::TAKEBACK) && inCheck_) head = BlockFirst(head);
    ReduceByMoveIndex(head, Remaining(), bestRecapture_);
  }
  // Only the first half of the search is extended: with target 8, ply 4 qualifies and ply 5 does
  // not. It also takes a stage of at most two moves, or a hash move from these stages. The extra
  // count is added after ReduceByMoveIndex, so it offsets a reduction.
  const bool extend = (category == int(MC::TAKEBACK) || category == int(MC::EVADE)) && ply_ * 2 <= target_;
  const bool extendHash = category == int(MC::PBEST) && ply_ * 2 <= target_ &&
                          (head->category == int(MC::TAKEBACK) || head->category == int(MC::EVADE));
  if ((extend && appended <= 2) || extendHash) {
    for (ScoredMove* e = head; e; e = e->next) ++e->extension;
  }
  return head;
}

// Against a rook or dragon that took a pawn on its way down the file to give
// check, the pawn put right in front of it answers first.
ScoredMove* NodeSearch::BlockFirst(ScoredMove* head) const {
  const EngineMove& last = Last();
  const int rook = KindOf(last.my_koma);
  if (IsPass(last) || IsDrop(last) || (rook != HI && rook != RY) || KindOf(last.his_koma) != FU) return head;
  // The y direction in which a rook advances on this side's king. For side 0, a rook going from y
  // 2 to y 5 passes the test (3 * 1 > 0) and the blocking pawn belongs on y 6; for side 1, from y
  // 8 to y 5 gives -3 * -1 and y 4.
  const int towardSide = side_ == 0 ? 1 : -1;
  if (last.from_x != last.to_x || (last.to_y - last.from_y) * towardSide <= 0) return head;
  const int blockY = last.to_y + towardSide;
  for (ScoredMove* e = head; e; e = e->next) {
    const EngineMove& m = *e->move;
    if (KindOf(m.my_koma) == FU && m.to_x == last.to_x && m.to_y == blockY) return MoveToFront(e, head);
  }
  return head;
}

// Internal deepening: without a hash move far from the frontier, the node is
// searched two plies shallower first, and the move found there leads.
ScoredMove* NodeSearch::DeepeningMove() {
  if (reentry_ || hashMoveTried_ || inCheck_ || Remaining() <= 4) return nullptr;
  PvRecord shallowPv;
  KillerList own;
  int category = 0;
  // Every node below computes its target from this global, so the whole shallow search ends two
  // plies earlier. It must be raised again before any return.
  IterationDepth -= 2;
  {
    // The inner scope matters: the destructor has to release the shallow search's arena space
    // before this node lists the move, so the category is copied out first. Passing reentry as
    // true stops it from deepening again at this node, and its own killer list keeps its moves
    // away from the siblings.
    NodeSearch shallow(node_, entry_, a_, b_, alpha_, beta_, shallowPv, own, true, threats_);
    shallow.Run();
    category = shallow.bestCategory_;
  }
  IterationDepth += 2;
  if (StopFlag || shallowPv.length < 1 || shallowPv.moves[0] == kNoMove) return nullptr;
  std::span<EngineMove> area = FreeMoves();
  UnpackMove(pos_, shallowPv.moves[0], area[0]);
  if (!IsValidMove(pos_, area[0])) return nullptr;
  area[0].value = kLineFromHash;
  ++MoveArenaTop;
  ScoredMove* tail = nullptr;
  std::span<ScoredMove> entries{ListArena + ListArenaTop, size_t(kListArenaSize - ListArenaTop)};
  if (AppendStageMoves(entries, tail, area.first(1), category, {tried_, size_t(triedCount_)}, Last(), Own(), ply_) ==
      0) {
    return nullptr;
  }
  ++ListArenaTop;
  return &entries[0];
}

// After a pass the node does not pass back: the position's own value stands for it.
bool NodeSearch::StaticPassAfterPass(int& result) {
  // Acts like a stand-pat score: it can cut off at once or raise alpha for the stages that follow.
  // If no later move beats it, it is the node's value.
  RefineScore(node_, OpeningHint(ply_, side_, 6));
  int value = node_.score;
  if (ply_ == 3 && IsQuietMajorMove(SearchLine[1].move)) value += kPassBonus[RootPhase];
  if (value > best_) {
    best_ = value;
    SetPv(pv_, kNoMove);
    pv_.category = int(MC::PASS);
  }
  if (value >= beta_) {
    HashStore(node_.key, ply_, entry_.move->from_x, 0, 0, kNoMove, int(MC::PASS));
    result = value;
    return true;
  }
  if (value > alpha_) alpha_ = value;
  return false;
}

int NodeSearch::SearchChild(ScoredMove& e, NodeRecord& child, int alpha, PvRecord& childPv) {
  ThreatRecord childThreats[2];
  ChildThreats(threats_, child, ply_ + 1, childThreats);
  // The child's constructor reads its ply from here, so this must be set before the call and put
  // back after it.
  SearchPly = ply_ + 1;
  const int childA = a_ + e.extension;
  int value;
  // A reduced move first only has to show that it beats alpha. With alpha 100 the child gets the
  // window -101 to -100; a value of 101 or more leads to a second search at the node's own depth
  // with the full window. Moves that are not reduced get the full window directly.
  if (DepthOffset(childA, b_) < DepthOffset(a_, b_)) {
    value = -SearchNode(child, e, childA, b_, -alpha_ - 1, -alpha, childPv, futility_, killers_, false, childThreats);
    // An aborted child's value must not start a second search. The line is cleared first because
    // the reduced search has written to it.
    if (value > alpha_ && value != -kAbort) {
      childPv = PvRecord{};
      value = -SearchNode(child, e, a_, b_, -beta_, -alpha, childPv, futility_, killers_, false, childThreats);
    }
  } else {
    value = -SearchNode(child, e, childA, b_, -beta_, -alpha, childPv, futility_, killers_, false, childThreats);
  }
  SearchPly = ply_;
  return value;
}

// The searched value of an entry; true when the node returns (stopped, or a
// cut-off).
bool NodeSearch::Settle(ScoredMove& e, int value, const PvRecord& childPv, int& result) {
  // Checked before Improve, so that a search that was stopped cannot change best_ or the line.
  if (value == kNoScore) {
    result = kAbort;
    return true;
  }
  e.score = value;
  return Improve(e, value, childPv, result);
}

bool NodeSearch::Improve(ScoredMove& e, int value, const PvRecord& childPv, int& result) {
  // Among equal values the first found stays. A value above best_ but not above alpha_ is still
  // recorded, so the node can return a score below its window.
  if (value <= best_) return false;
  best_ = value;
  bestCategory_ = e.category;
  SetPv(pv_, PackMove(*e.move), childPv);
  pv_.category = e.category;
  if (value >= beta_) {
    pv_.exact = 0;
    HashStore(node_.key, ply_, entry_.move->from_x, 0, 0, PackMove(*e.move), e.category);
    result = Finish();
    return true;
  }
  if (value > alpha_) alpha_ = value;
  return false;
}

// Judges the position after the move (made) against the line; the move is
// taken back unless it is to be searched. True when the node returns.
bool NodeSearch::Repeats(ScoredMove& e, const NodeRecord& child, int lastPly, int& repetition, int& result) {
  const EngineMove& m = *e.move;
  const LineRepetition r = ClassifyLineRepetition(pos_, child.key, ply_, inCheck_, lastPly);
  // Tells the caller who takes the move back: with 0 it is still made and must be unmade by the
  // caller; with 1 it is already unmade here. A skipped move gets no score, while a draw is scored
  // as if it had been searched.
  repetition = r == LineRepetition::kSearch ? 0 : 1;
  if (!repetition) return false;
  UnmakeMove(pos_, m, true);
  if (r == LineRepetition::kSkip) return false;
  if (r == LineRepetition::kWin) {
    best_ = kWin;
    SetPv(pv_, PackMove(m));
    result = kWin;
    return true;
  }
  const int value = DrawValueFor(side_);
  e.score = value;
  return Improve(e, value, PvRecord{}, result);
}

// The opponent mates after the move (made): its stored threat still holds,
// by the stored proof or, near the root, by a fresh test; or, when a pass at
// the root would be mated, a quiet answer to a check at ply 3 lets it mate.
bool NodeSearch::ThreatensMate(const EngineMove& m, const NodeRecord& child) {
  const ThreatRecord& threat = threats_[side_ ^ 1];
  if (RetestsThreat(pos_, child, threat) &&
      RefutedByMate(pos_, child, ply_, m.from_x, threat, ply_ <= 2 ? 2 * FirstMateBudget() : 0)) {
    return true;
  }
  const bool noResult = child.hash == nullptr || !HoldsResult(*child.hash);
  const bool quiet = m.his_koma == KomaNASHI || KindOf(m.my_koma) == OU;
  return ply_ == 3 && RootPassMated && inCheck_ && noResult && quiet &&
         RefutedByMate(pos_, child, ply_, m.from_x, ThreatRecord{}, FirstMateBudget());
}

// Near the root, after the opponent's hash move began a run of captures, a
// capture of a major piece or a gold or silver that the opponent cannot win
// back in full is tested for a mate the opponent has instead (once a node).
bool NodeSearch::ExchangeLossMates(const EngineMove& m, const NodeRecord& child) {
  if (ply_ > 5 || IsPass(m) || m.his_koma == KomaNASHI || !(Last().value & kLineFromHash)) return false;
  const int kind = BaseKind(m.his_koma);
  if (kind == KE || kind == KY || kind == FU) return false;
  if (child.hash && HoldsResult(*child.hash) && child.hash->value != 0) return false;
  const int opponent = pos_.teban;
  if (KingInCheck(pos_, opponent) || SearchLine[ply_ - 1].captureSum <= 1 || alpha_ <= -child.score) return false;
  const int regain = DirectCount(pos_, opponent, m.to_x, m.to_y) ? EnemyGainOn(pos_, side_, m.to_x, m.to_y) : 0;
  if (alpha_ >= -regain - child.score) return false;
  SearchLine[ply_ - 1].captureSum = 0;
  return RefutedByMate(pos_, child, ply_, m.from_x, ThreatRecord{}, ExchangeLossMateBudget());
}

// Makes the entry's move, fills the child's record and stores the move in the
// line; false, with the move taken back, when it leaves the own king attacked
// or a stored mate refutes it.
bool NodeSearch::MakeSearchable(ScoredMove& e, NodeRecord& child) {
  EngineMove& m = *e.move;
  // Noted before the legality checks, so a first move that is rejected below still settles this
  // flag.
  if (!anyMoveTried_) firstWasPass_ = IsPass(m);
  anyMoveTried_ = true;
  MakeMove(pos_, m, true);
  if (!KingInCheck(pos_, side_)) {
    MakeChildRecord(node_, m, child, ply_);
    if (child.hash == nullptr || child.hash->value != kHashMated) {
      StoreLineMove(ply_, m, inCheck_, e.category, (m.value & kLineFromHash) != 0);
      return true;
    }
    // Must come before the move is taken back in name only for the lookup's ply: the threat is
    // kept even though the pass itself is never searched.
    if (IsPass(m)) ThreatenedAfterPass(child);
  }
  UnmakeMove(pos_, m, true);
  return false;
}

// A pass that a stored mate refutes: the mating move is the threat that the
// REFUTE stage answers.
void NodeSearch::ThreatenedAfterPass(const NodeRecord& child) {
  // Looked up afresh, since child.hash was filled before ThreatensMate ran.
  const HashEntry* h = HashFind(child.key, ply_ + 1, kPassX);
  if (h == nullptr || h->value != kHashMated) return;
  threatList_.count = 1;
  threatList_.moves[0] = h->move;
}

// The window's lower end for a child: a pass in the opening is searched 200
// below alpha while no stage has been cut short.
int NodeSearch::ChildAlpha(const EngineMove& m) const {
  // With alpha 50 the pass is searched down to -150, so a value of -100 comes back from inside the
  // window. kLoss and kWin are left alone, as shifting them would leave the score range.
  const bool lowered = IsPass(m) && RootPhase == 0 && cutState_ == 0 && alpha_ != kLoss && alpha_ != kWin;
  return lowered ? alpha_ - 200 : alpha_;
}

bool NodeSearch::SearchInterior(ScoredMove* head, int& result) {
  for (ScoredMove* e = head; e; e = e->next) {
    if (e->tried) continue;
    EngineMove& m = *e->move;
    if (ply_ >= 3 && IsQuietDragonMove(m) && SafeFor(pos_, side_, m.from_x, m.from_y) &&
        (SearchLine[ply_ - 2].move.value & kLineQuietDragon)) {
      continue;
    }
    // Taken on the position before the move is made. SetThreatWord reads it two plies later, when
    // the same side is to move again.
    SearchLine[ply_].threatRelevance = ThreatRelevance(pos_, m, ply_);
    NodeRecord child;
    if (!MakeSearchable(*e, child)) continue;
    int repetition = 0;
    if (Repeats(*e, child, 11, repetition, result)) return true;
    if (repetition) continue;
    if (ThreatensMate(m, child)) {
      if (IsPass(m)) ThreatenedAfterPass(child);
      UnmakeMove(pos_, m, true);
      continue;
    }
    if (Remaining() > 1 && RootPhase <= 1 && (child.hash == nullptr || !HoldsResult(*child.hash))) {
      SeedTesuji(pos_, child.key, ply_ + 1);
    }
    if (ExchangeLossMates(m, child)) {
      UnmakeMove(pos_, m, true);
      continue;
    }
    const int alpha = ChildAlpha(m);
    PvRecord childPv;
    const int value = SearchChild(*e, child, alpha, childPv);
    // Asked before Settle, which raises alpha_ to the value and would make the test fail, and
    // while the move is still on the board. The break waits until the value has been settled.
    const bool enough = value != kNoScore && RaisesAlphaEnough(*e, value, child);
    UnmakeMove(pos_, m, true);
    if (Settle(*e, value, childPv, result)) return true;
    if (enough || AfterReply(*e, childPv)) break;
  }
  return false;
}

// Near the frontier an evasion or a defence that lifts alpha clearly above
// what the position after it promises leaves its siblings unsearched.
bool NodeSearch::RaisesAlphaEnough(const ScoredMove& e, int value, NodeRecord& child) {
  const bool defence = e.category == int(MC::EVADE) || e.category == int(MC::SDEFENSE);
  if (!defence || Remaining() >= 3 || value <= alpha_ || value >= beta_) return false;
  const int phase = RootPhase;
  if (!child.refined && std::abs(-child.score - alpha_) < kFrontierMargin[phase]) RefineScore(child);
  // With a cut margin of 100 and a position worth 300 to this side, a value of 250 is enough, as
  // 250 > 200; 200 is not.
  return value > -child.score - kCutMargin[phase];
}

// What the child's best reply tells of the rest of the stage; true when the
// stage ends here.
bool NodeSearch::AfterReply(ScoredMove& e, const PvRecord& childPv) {
  const EngineMove& m = *e.move;
  const bool hasReply = childPv.length >= 1;
  const PackedMove reply = hasReply ? childPv.moves[0] : 0;
  if (IsPass(m)) {
    // The opponent's line after the pass is what the side must prevent. At most three moves are
    // kept; an empty line leaves REFUTE with nothing to do.
    threatList_.count = std::min(childPv.length, 3);
    std::copy(childPv.moves, childPv.moves + threatList_.count, threatList_.moves);
    return false;
  }
  const int category = e.category;
  if (category == int(MC::EVADE)) {
    const int found = childPv.category;
    const bool answered = RootPhase != 0 && (found == int(MC::PASS) || (found == int(MC::REFUTE) && ply_ >= 3));
    if (!hasReply || answered) {
      cutState_ = 2;
      return true;
    }
  }
  const bool replyPasses = hasReply && reply == kNoMove;
  // The opponent's best answer is to pass, so a move that is neither a drop nor the capture of a
  // pawn already meets the threats. State 1 then empties the defensive stages still to come.
  if (!IsDrop(m) && replyPasses && (m.his_koma == KomaNASHI || KindOf(m.his_koma) != FU)) {
    cutState_ = 1;
    if (category == int(MC::EVADE) || category == int(MC::SDEFENSE) || category == int(MC::REFUTE)) return true;
  }
  const bool takenBack = hasReply && !replyPasses && ReplyLandsOn(reply, m.to_x, m.to_y);
  const int kind = KindOf(m.my_koma);
  if (takenBack && !IsDrop(m) && m.naru && (kind == GI || kind == KE || kind == KY)) {
    SkipUnpromotedTwin(e);
    return false;
  }
  const EngineMove& last = Last();
  // Capturing the last moved piece leaves the opponent nothing better than a pass, so the evasions
  // that capture nothing are marked as tried and the loops pass over them.
  if (inCheck_ && replyPasses && !IsDrop(m) && !IsPass(last) && m.to_x == last.to_x && m.to_y == last.to_y) {
    for (ScoredMove* t = e.next; t; t = t->next) {
      if (IsPass(*t->move) || t->move->his_koma == KomaNASHI) t->tried = 1;
    }
  }
  // If even a pawn dropped here is taken back, dropping a dearer piece on the square is not
  // searched.
  if (takenBack && IsDrop(m) && kind == FU && pos_.nonPawnInHand[side_] > 0) {
    for (ScoredMove* t = e.next; t; t = t->next) {
      if (IsDrop(*t->move) && t->move->to_x == m.to_x && t->move->to_y == m.to_y) t->tried = 1;
    }
  }
  return false;
}

// A promoting minor piece that was taken back: the same move without the
// promotion fares no better, unless it could not be played at all.
void NodeSearch::SkipUnpromotedTwin(ScoredMove& e) {
  const EngineMove& m = *e.move;
  const int kind = KindOf(m.my_koma);
  const int depth = side_ == 0 ? m.to_y : 10 - m.to_y;  // 1 on the last rank
  // A knight on the last two ranks and a lance on the last one must promote, so no twin exists.
  // Side 1 counts from the other end: y 8 gives depth 2.
  if ((kind == KE && depth <= 2) || (kind == KY && depth == 1)) return;
  for (ScoredMove* t = e.next; t; t = t->next) {
    const EngineMove& o = *t->move;
    if (!IsDrop(o) && !o.naru && o.from_x == m.from_x && o.from_y == m.from_y && o.to_x == m.to_x && o.to_y == m.to_y) {
      t->tried = 1;
      return;
    }
  }
  // The twin is not in the rest of this list, so it is remembered as tried to keep later stages
  // from listing it.
  EngineMove twin = m;
  twin.naru = 0;
  if (triedCount_ < kMaxTried) tried_[triedCount_++] = PackMove(twin);
}

bool NodeSearch::SearchFrontier(ScoredMove* head, int& result) {
  const int phase = RootPhase;
  for (ScoredMove* e = head; e; e = e->next) {
    if (e->tried) continue;
    EngineMove& m = *e->move;
    if (!frontierCaptures_.Allows(m)) continue;
    const LeafMove leaf = ReadLeafMove(pos_, ply_, m);
    if (leaf.Skipped()) continue;
    if (PrunedByFutility(node_, ply_, m, leaf, inCheck_, alpha_, best_)) {
      // One futile evasion ends its whole stage and empties SDEFENSE and REFUTE; in other stages
      // only the move itself is dropped.
      if (e->category == int(MC::EVADE)) {
        cutState_ = 4;
        break;
      }
      continue;
    }
    // Clears what an earlier move at this ply may have left, so that it is not taken for this
    // move's relevance.
    SearchLine[ply_].threatRelevance = 0;
    NodeRecord child;
    if (!MakeSearchable(*e, child)) continue;
    int repetition = 0;
    if (Repeats(*e, child, 11, repetition, result)) return true;
    if (repetition) continue;
    if (StoredThreatMates(pos_, child, ply_, m.from_x, threats_[side_ ^ 1])) {
      UnmakeMove(pos_, m, true);
      continue;
    }
    const int alpha = ChildAlpha(m);
    PvRecord childPv;
    int code = 0;
    ThreatRecord childThreats[2];
    ChildThreats(threats_, child, ply_ + 1, childThreats);
    SearchPly = ply_ + 1;
    const int value = -SearchQuiesce(child, e->category, a_ + e->extension, b_, -beta_, -alpha, childPv, leaf.pattern,
                                     childThreats, code);
    SearchPly = ply_;
    UnmakeMove(pos_, m, true);
    if (Settle(*e, value, childPv, result)) return true;
    NarrowFrontier(m, childPv);
    const int category = e->category;
    if (category == int(MC::EVADE) || category == int(MC::SDEFENSE) || category == int(MC::REFUTE)) {
      // A defence that leaves the score about where it stood ends the stage: with margin 50 and a
      // node score of 100, a value of 130 stops it.
      if (std::abs(value - node_.score) <= kCutMargin[phase]) {
        cutState_ = 5;
        break;
      }
      if (!inCheck_ && code < 2) {
        cutState_ = 6;
        break;
      }
    }
  }
  return false;
}

// After a capture on the previous move's square (or, in check, after the
// first reply) the frontier goes on with captures only.
void NodeSearch::NarrowFrontier(const EngineMove& m, const PvRecord& childPv) {
  FrontierCaptures& c = frontierCaptures_;
  // Narrowing happens once a node and lasts through its later stages; a pass never triggers it.
  if (c.capturesOnly || IsPass(m)) return;
  const bool capture = m.his_koma != KomaNASHI;
  if (inCheck_) {
    c.capturesOnly = true;
    if (capture) c.onlyX = m.to_x, c.onlyY = m.to_y;
    return;
  }
  const EngineMove& last = Last();
  if (!capture || IsPass(last) || m.to_x != last.to_x || m.to_y != last.to_y) return;
  c.capturesOnly = true;
  // If the best reply lands elsewhere, other captures on this square are closed. With an empty
  // line or a pass as reply the square stays open.
  const bool replyElsewhere =
      childPv.length >= 1 && childPv.moves[0] != kNoMove && !ReplyLandsOn(childPv.moves[0], m.to_x, m.to_y);
  if (replyElsewhere) c.closedX = m.to_x, c.closedY = m.to_y;
}

void NodeSearch::RememberTried(ScoredMove* head) {
  // Takes the entire list, including moves that were skipped or left behind by a break, so no
  // later stage brings them back.
  for (ScoredMove* e = head; e && triedCount_ < kMaxTried; e = e->next) tried_[triedCount_++] = PackMove(*e->move);
}

int NodeSearch::Finish() {
  if (pv_.length >= 1) {
    HashStore(node_.key, ply_, entry_.move->from_x, 0, 0, pv_.moves[0], bestCategory_);
    const bool killer = bestCategory_ == int(MC::OFFENSE) || bestCategory_ == int(MC::REFUTE);
    KillerList& k = parentKillers_;
    // Up to three different moves are kept for the siblings; a full list does not replace old
    // ones.
    if (killer && pv_.moves[0] != kNoMove && k.count < 3 &&
        std::find(k.moves, k.moves + k.count, pv_.moves[0]) == k.moves + k.count) {
      k.moves[k.count++] = pv_.moves[0];
    }
  }
  return best_;
}

int NodeSearch::Run() {
  ++NodeCount;
  if (StopFlag) return kAbort;
  pv_.length = 0;
  pv_.category = kRowEnd;
  // The reserve must be checked before any stage writes to the arenas. Too deep or too full, the
  // node returns its refined static score.
  if (ply_ >= kMaxSearchPly || MoveArenaTop > kMoveArenaSize - kArenaReserve ||
      ListArenaTop > kListArenaSize - kArenaReserve) {
    RefineScore(node_);
    return node_.score;
  }
  // Mated; after a pawn drop the mate is the dropper's foul.
  if (inCheck_ && !HasEvasion(pos_)) return IsDrop(Last()) && BaseKind(Last().my_koma) == FU ? kWin : kLoss;
  SetThreatWord();
  SetFutility();
  const EngineMove& own = Own();
  knightMark_ = !IsPass(own) && KindOf(own.my_koma) == KE && own.his_koma == KomaNASHI && !own.naru &&
                LineCategory(own) == int(MC::OFFENSE);
  int b = b_;
  // A re-entered node receives b_ with this extension already added, so adding it again would
  // count it twice.
  if (!reentry_ && node_.hash) b += node_.hash->extension;
  b_ = b;
  // With an offset of -1 and an iteration depth of 8 the target is ply 7. The cap leaves four
  // plies below the limit for what is searched past the target.
  target_ = std::min(DepthOffset(a_, b_) + IterationDepth, kMaxSearchPly - 4);
  const bool interior = ply_ < target_;
  const int row = entry_.category == int(MC::PASS) ? 0 : 1;
  for (int step = 0; kStageOrder[row][step] != kRowEnd; ++step) {
    const int category = kStageOrder[row][step];
    if (row == 0 && category == int(MC::PASS)) {
      int result = 0;
      if (!inCheck_ && StaticPassAfterPass(result)) return result;
      continue;
    }
    if (inCheck_ && category != int(MC::PBEST) && category != int(MC::TAKEBACK)) continue;
    int result = 0;
    if (interior && category == int(MC::OFFENSE)) {
      if (ScoredMove* first = DeepeningMove()) {
        if (SearchInterior(first, result)) return result;
        // Keeps the OFFENSE list that follows from holding the deepening move a second time.
        RememberTried(first);
      }
    }
    ScoredMove* head = ListStage(category);
    if (head == nullptr) continue;
    if (interior ? SearchInterior(head, result) : SearchFrontier(head, result)) return result;
    RememberTried(head);
  }
  return Finish();
}

}  // namespace

// The value is from the view of the side to move, so callers negate it. SearchPly and the line up
// to the previous ply must be set before the call.
int SearchNode(NodeRecord& node, ScoredMove& entry, int a, int b, int alpha, int beta, PvRecord& pv,
               int /*parentFutility*/, KillerList& killers, bool reentry, const ThreatRecord threats[2]) {
  NodeSearch search(node, entry, a, b, alpha, beta, pv, killers, reentry, threats);
  return search.Run();
}
