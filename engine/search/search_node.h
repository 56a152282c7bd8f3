#pragma once

#include <span>

#include "engine/mate/ktsume_key.h"
#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/position/position_key.h"
#include "engine/search/pv_record.h"
#include "engine/search/scored_move.h"
#include "engine/search/search_hash.h"

// The alpha-beta search proper: the root over its scored list, the node
// search with moves generated in stages by category, and the quiescence
// search at the leaves. Every score is from the side to move at its node.

constexpr int kWin = 1000000;
constexpr int kLoss = -1000000;
constexpr int kCheckRepetition = -500000;  // a root move repeating the game while giving check
constexpr int kNoScore = 9999999;
constexpr int kAbort = -9999999;  // a stopped search unwinds with this

// The deepest ply a line may reach whatever the extensions: the per-ply
// records end there, and a node at it answers with its static value.
constexpr int kMaxSearchPly = 48;
// Fixed arenas of the node search, shared as stacks by the nodes of a line;
// a node that finds fewer than kArenaReserve records free answers statically.
constexpr int kMoveArenaSize = 1000;
constexpr int kListArenaSize = 1000;
constexpr int kArenaReserve = 128;

struct NodeRecord {
  EnginePosition* pos;
  int eval;             // incremental evaluation
  double proximity[2];  // king-proximity sums, sente's and gote's
  int score;            // eval with the proximity term, refined once
  int refined;          // the positional part has been added
  PositionKey key;
  HashEntry* hash;  // the position's entry, or null
};

// A mate that refutes one side's move: the opponent's reply it answers (or a
// pass) and the mate solver's key of the position where it was found.
struct ThreatRecord {
  EngineMove move;
  KTsumeHashKey key;
  int ply;  // 0: no threat
};

// The best replies that siblings found in the OFFENSE and REFUTE stages.
struct KillerList {
  int count = 0;
  PackedMove moves[3] = {};
};

// The draw index of the game set-up; the search reads the draw score through it.
extern int DrawIndex;
// The draw table by DrawIndex: entries 0-3 -70, 4-7 0.
extern const int DrawScore[8];
// The draw score of the running game, from the root side's view.
int DrawValue();

// Set by the driver before each search and depth.
extern int IterationDepth;
extern int SearchPly;  // the ply of the moves being searched
extern int RootSide;
extern bool RootInCheck;
extern int RootPhase;     // game phase of the root
extern int RootStrategy;  // the side to move's strategy in use
extern EngineMove MoveArena[kMoveArenaSize];
extern ScoredMove ListArena[kListArenaSize];
extern int MoveArenaTop;
extern int ListArenaTop;
void ResetArenas();

// The proximity term of a child from the view of its side to move; 0 in the opening.
int ProximityTerm(const double sums[2], int mover);
// The child's score after `move` (not yet made) as the child's side to move
// sees it, without the positional part: what the leaves prune on.
int ChildEstimate(const NodeRecord& node, const EngineMove& move);
// How the frontier and the quiescence search see a move before making it.
struct LeafMove {
  bool check;   // gives check: never pruned
  int pattern;  // the line's pattern code from ply 5 on, else 0; the child's futility flag
  // A move that gives no check is skipped when the line's pattern says so.
  bool Skipped() const { return !check && pattern == 1; }
};
LeafMove ReadLeafMove(const EnginePosition& pos, int ply, const EngineMove& move);
// The opponent's last move named a threat that `move` takes part in.
bool BearsOnTheThreat(int ply, const EngineMove& move);
// Whether the frontier or quiescence prunes `move` on its estimate: a move that
// gives no check, made out of check and bearing on no threat, that cannot bring
// the value near alpha. A pruned move gives `best` minus its estimate while no
// value exists yet.
bool PrunedByFutility(const NodeRecord& node, int ply, const EngineMove& move, const LeafMove& leaf, bool inCheck,
                      int alpha, int& best);
// Fills the child's record after `move` was made on the parent's position.
void MakeChildRecord(const NodeRecord& parent, const EngineMove& move, NodeRecord& child, int ply);
// Adds the positional evaluation to the record's score once; `hint` tells it
// of the line's last moves in the opening (positional_eval.h).
void RefineScore(NodeRecord& node, int hint = 0);
// The hint of the node at `ply` for its side to move: only in the opening, from ply `fromPly` on.
int OpeningHint(int ply, int side, int fromPly);

int SearchRoot(NodeRecord& root, ScoredMove*& list, int alpha, int beta, PvRecord& pv, ThreatRecord threats[2]);
int SearchNode(NodeRecord& node, ScoredMove& entry, int a, int b, int alpha, int beta, PvRecord& pv, int parentFutility,
               KillerList& killers, bool reentry, const ThreatRecord threats[2]);
// resultCode: 1 the value is static or no capture helped, 2 a capture beat it.
// `threats` are the node's threat records, as a node's are.
int SearchQuiesce(NodeRecord& node, int category, int a, int b, int alpha, int beta, PvRecord& pv, int futility,
                  const ThreatRecord threats[2], int& resultCode);

// Tables of the node search by game phase.
constexpr int kFutilityLow[3] = {0, 400, 600};
constexpr int kFutilityHigh[3] = {0, 600, 800};
constexpr int kFrontierMargin[3] = {1000, 300, 650};
constexpr int kCutMargin[3] = {50, 100, 150};
constexpr int kPassBonus[3] = {0, 30, 140};
constexpr int kQuiescenceDepth[3] = {2, 2, 1};

// A node's depth offset from the offsets a (extensions of the line) and b.
constexpr int DepthOffset(int a, int b) { return a > 0 ? (a > b ? a : b) : a + b; }

// What the near-position table says of the position after the move stored
// at `ply` of the search line, for plies 3 to `lastPly`; nearer the root the
// position is only recorded.
enum class LineRepetition { kSearch, kSkip, kDraw, kWin };
LineRepetition ClassifyLineRepetition(const EnginePosition& pos, const PositionKey& key, int ply, bool nodeInCheck,
                                      int lastPly);
// A repetition's score at a node of `side`: the draw from the root side's view.
int DrawValueFor(int side);
// The threat-relevance byte of a move about to be searched at `ply`: only a
// move onto a square the opponent attacks, and not of the king, can start one.
int ThreatRelevance(const EnginePosition& pos, const EngineMove& m, int ply);

// Mate-test budgets from the search limit, in the mate solver's units: the
// first test after a move, and the pass test at the root.
int FirstMateBudget();
// The budget of the test after a capture that leaves an exchange loss.
int ExchangeLossMateBudget();
// Whether the side to move of `pos` (just moved to) mates: the stored threat
// re-tested when there is one, then, with `freshBudget` above 0, a fresh test
// (the second test of the move when a threat was re-tested).
// A proven mate is stored at the position as its refutation.
bool RefutedByMate(EnginePosition& pos, const NodeRecord& child, int ply, int tag, const ThreatRecord& threat,
                   int freshBudget);
// Whether the mover's stored `threat` is worth re-testing after its move
// (made): it holds one, the child's hash entry holds no result yet and the
// opponent, now to move, is not in check.
bool RetestsThreat(const EnginePosition& pos, const NodeRecord& child, const ThreatRecord& threat);
// The re-test of the frontier and quiescence loops: the stored threat alone.
bool StoredThreatMates(EnginePosition& pos, const NodeRecord& child, int ply, int tag, const ThreatRecord& threat);

// Whether a packed reply moves to (x, y).
constexpr bool ReplyLandsOn(PackedMove reply, int x, int y) {
  return ((reply >> 8) & 0xF) == x && ((reply >> 12) & 0xF) == y;
}

// The value word of a move stored in the search line.
int16_t LineValue(const EngineMove& m, bool inCheck, int category, bool fromHash);
// Stores the move searched at `ply` in the search line with its value word
// and its side's running capture sum.
void StoreLineMove(int ply, const EngineMove& m, bool inCheck, int category, bool fromHash);
