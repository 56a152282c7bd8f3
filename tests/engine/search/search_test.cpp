// The root, node and quiescence search on small positions, each set up with
// the search state the driver leaves: the root prepared, the line of moves
// above the node stored, the arenas empty. Mate tests are off (the clock's
// limit gives them no budget), so every row is exact.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/eval/evaluation.h"
#include "engine/eval/senkei_tuning.h"
#include "engine/interface/engine_game.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/checks.h"
#include "engine/position/make_move.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/position_key.h"
#include "engine/position/sennichite_table.h"
#include "engine/search/move_scoring.h"
#include "engine/search/near_positions.h"
#include "engine/search/scored_list.h"
#include "engine/search/search_driver.h"
#include "engine/search/search_hash.h"
#include "engine/search/search_node.h"
#include "engine/search/tesuji_seed.h"
#include "engine/search/time_allocation.h"
#include "engine/stages/move_category.h"
#include "engine/stages/search_line.h"
#include "engine/stages/threat_helpers.h"
#include "platform/native_path.h"
#include "tests/engine/engine_test_util.h"
#include "tools/engine_usi.h"

namespace {

// Sente's pawn may take gote's pawn on 5d, and gote's gold takes back: a
// capture worth nothing, which the quiescence search beyond the frontier
// does not generate.
constexpr const char* kEvenCapture = "lnsgk1snl/1r5b1/ppppgpppp/4p4/4P4/9/PPPP1PPPP/1B5R1/LNSGKGSNL b - 1";

// Below 300 units the mate tests of the search get no budget.
constexpr int kLimitWithoutMateTests = 299;

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto folder = InstallFolder();
    ASSERT_TRUE(folder);
    SetSdbPath(*folder);
    ASSERT_EQ(KTsumeAlloc(4096), 1);
    SetTimeLimit(kLimitWithoutMateTests);
    ClearSennichiteTable();
    HashClear();
    DrawIndex = 0;
    moves_.reserve(64);
  }
  void TearDown() override {
    SetTimeLimit(0);
    FreeKTsumeTable();
    ClearSennichiteTable();
    HashClear();
    ThreatWord = 0;
    StopFlag = 0;
  }

  // The root of `sfen` as the driver prepares it, with the strategy given.
  NodeRecord Root(const std::string& sfen, int strategy = 0) {
    pos_ = engine_test::PositionFromSfen(sfen);
    NodeRecord root{};
    const TimeBudget budget{kLimitWithoutMateTests, 0, 0};
    EXPECT_TRUE(PrepareSearchRoot(pos_, nullptr, strategy, budget, root));
    HashClear();
    ResetArenas();
    return root;
  }

  EngineMove& Move(const char* usi) {
    EngineMove m{};
    EXPECT_TRUE(EngineMoveFromUsi(pos_, usi, m)) << usi;
    moves_.push_back(m);
    return moves_.back();
  }
  EngineMove& Pass() {
    moves_.push_back(engine_test::PassMove());
    return moves_.back();
  }

  // A root list of the moves in order, as the driver's list holds them.
  ScoredMove* List(std::initializer_list<const char*> usi) {
    entries_.assign(usi.size(), ScoredMove{});
    ScoredMove* head = nullptr;
    ScoredMove* tail = nullptr;
    size_t i = 0;
    for (const char* text : usi) {
      ScoredMove& e = entries_[i++];
      e = ScoredMove{&Move(text), 0, 0, 5, 0, nullptr, tail};
      (tail ? tail->next : head) = &e;
      tail = &e;
    }
    return head;
  }

  // Plays `m` at `ply` as the search would and returns the child's record.
  NodeRecord Play(const NodeRecord& parent, EngineMove& m, int ply, int category) {
    const bool inCheck = KingInCheck(pos_, pos_.teban);
    MakeMove(pos_, m, true);
    NodeRecord child{};
    MakeChildRecord(parent, m, child, ply);
    StoreLineMove(ply, m, inCheck, category, false);
    return child;
  }

  EnginePosition pos_;
  std::vector<EngineMove> moves_;
  std::vector<ScoredMove> entries_;
};

// ---------------------------------------------------------------- root

// The move's own tuning of the tables counts in the child's evaluation: the
// root's value is that of the child evaluated after the tuning.
TEST_F(SearchTest, TheRootEvaluatesTheChildWithTheTablesTheMoveTuned) {
  const char* kSfen = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1BG4R1/LN2KGSNL b S 1";
  NodeRecord root = Root(kSfen, 8);
  ASSERT_EQ(RootPhase, 0);
  IterationDepth = 2;
  EngineMove& m = Move("7h7i");
  SearchLine[1].threatRelevance = ThreatRelevance(pos_, m, 1);
  MakeMove(pos_, m, true);
  NodeRecord child{};
  MakeChildRecord(root, m, child, 1);
  const int untuned = child.eval;
  FillReachTablePly(pos_, child.key, 1);
  StoreLineMove(1, m, false, 5, false);
  SeedTesuji(pos_, child.key, 2);
  ASSERT_EQ(TunePstInSearch(pos_, m, 0, 8), 1);
  EvaluateChild(root, m, child);
  // The move's rule takes 35 from sente's view of the gold's new square.
  EXPECT_EQ(child.eval, EvaluateStatic(pos_));
  EXPECT_EQ(child.eval - untuned, 35);
  ScoredMove entry{&m, 0, 0, 5, 0, nullptr, nullptr};
  KillerList killers;
  ThreatRecord threats[2] = {};
  PvRecord childPv;
  SearchPly = 2;
  const int expected = -SearchNode(child, entry, 0, 0, kLoss, kWin, childPv, -1, killers, false, threats);
  UnmakeMove(pos_, m, true);
  RestorePstBlock(RootSide);

  root = Root(kSfen, 8);
  ScoredMove* list = List({"7h7i"});
  PvRecord pv;
  EXPECT_EQ(SearchDepth(root, list, 2, pv), expected);
}

// A root move into a position of the game's history: a check that repeats
// scores -500,000 and is passed over; an answer to the opponent's perpetual
// check (the root in check) wins at once; any other repetition is the draw.
TEST_F(SearchTest, RootMovesThatRepeatTheGame) {
  struct Case {
    const char* sfen;
    const char* repeating;  // its position is put in the game's history
    const char* other;      // searched before it
    int score;              // of the repeating move
    bool chosen;            // the root returns it
  } cases[] = {
      {"4k4/9/9/9/9/9/9/9/R3K4 b - 1", "9i9a", "5i4i", kCheckRepetition, false},
      {"4k4/9/9/9/9/9/9/9/R3K4 b - 1", "5i4i", "9i9a", DrawScore[0], false},
      {"4k4/9/9/9/9/9/9/4r4/4K4 b - 1", "5i5h", "5i4i", kWin, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sfen) + " " + c.repeating);
    ClearSennichiteTable();
    NodeRecord root = Root(c.sfen);
    ScoredMove* list = List({c.other, c.repeating});
    ScoredMove* repeating = list->next;
    EnginePosition repeated = pos_;
    MakeMove(repeated, *repeating->move, false);
    AddSennichitePosition(repeated);
    PvRecord pv;
    const int value = SearchDepth(root, list, 2, pv);
    EXPECT_EQ(repeating->score, c.score);
    ASSERT_GE(pv.length, 1);
    EXPECT_EQ(pv.moves[0] == PackMove(*repeating->move), c.chosen);
    if (c.chosen) {
      EXPECT_EQ(value, c.score);
      EXPECT_EQ(list, repeating);
    }
  }
}

// A stop in the middle of a depth: the moves searched keep their scores, the
// rest are unscored, and the root returns the best of those searched. The
// first move is refuted by a stored mate and the second repeats the game, so
// both are scored without a node below them; the stop falls on the first
// leaf of the third.
TEST_F(SearchTest, AStopReturnsTheBestOfTheMovesSearched) {
  NodeRecord root = Root(kEvenCapture);
  ScoredMove* list = List({"2h3h", "9g9f", "7g7f", "2g2f", "1g1f", "3i4h"});
  std::vector<ScoredMove*> entries;
  for (ScoredMove* e = list; e; e = e->next) entries.push_back(e);
  EnginePosition after = pos_;
  MakeMove(after, *entries[0]->move, false);
  PositionKey key;
  CalcPositionKey(after, key);
  HashStore(key, 2, entries[0]->move->from_x, kHashMated, 0, PackMove(*entries[0]->move), kHashMateCategory);
  after = pos_;
  MakeMove(after, *entries[1]->move, false);
  AddSennichitePosition(after);
  StopSearch();
  PvRecord pv;
  // The clock is read every 16 nodes: after the root's node and the third
  // move's, the first leaf below it reads it.
  NodeCount = 14;
  SearchDepth(root, list, 2, pv);
  EXPECT_EQ(entries[0]->score, kLoss);
  EXPECT_EQ(entries[1]->score, DrawScore[0]);
  size_t scored = 0;
  while (scored < entries.size() && entries[scored]->score != kUnscored) ++scored;
  EXPECT_EQ(scored, 2u);
  for (size_t i = scored; i < entries.size(); ++i) EXPECT_EQ(entries[i]->score, kUnscored) << i;
  const ScoredMove* best = entries[0];
  for (size_t i = 1; i < scored; ++i) {
    if (entries[i]->score > best->score) best = entries[i];
  }
  ASSERT_GE(pv.length, 1);
  EXPECT_EQ(pv.moves[0], PackMove(*best->move));
  EXPECT_EQ(list, best);
}

// ---------------------------------------------------------------- quiescence

// With nothing to capture, a node that was told to capture, or that must
// answer a threat, has failed; any other stands on its own value.
TEST_F(SearchTest, QuiescenceWithNothingGenerated) {
  struct Case {
    int futility;
    int threatWord;
    bool fails;
  } cases[] = {{0, 0, false}, {1, 0, true}, {0, 0x5455, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("futility " + std::to_string(c.futility) + " threat " + std::to_string(c.threatWord));
    NodeRecord root = Root(kEvenCapture);
    ASSERT_EQ(RootPhase, 0);
    NodeRecord node = Play(root, Pass(), 1, int(MoveCategory::PASS));
    node = Play(node, Pass(), 2, int(MoveCategory::PASS));
    IterationDepth = 2;
    SearchPly = 3;
    ThreatWord = c.threatWord;
    NodeRecord own = node;
    RefineScore(own);
    PvRecord pv;
    ThreatRecord threats[2] = {};
    int code = 0;
    const int value = SearchQuiesce(node, 10, 0, 0, kLoss, kWin, pv, c.futility, threats, code);
    EXPECT_EQ(value, c.fails ? kLoss : own.score);
    EXPECT_EQ(pv.length, 0);
    ThreatWord = 0;
  }
}

// In threat mode the node's threat lines are drawn again from the square
// that the side's own move two plies up left: here the rook's file above it.
TEST_F(SearchTest, QuiescenceInThreatModeRenewsTheThreatLines) {
  NodeRecord root = Root("4k4/9/4p4/9/9/9/9/4S4/4R3K b - 1");
  NodeRecord node = Play(root, Move("5h4g"), 1, int(MoveCategory::OFFENSE));
  node = Play(node, Move("5a4a"), 2, int(MoveCategory::OFFENSE));
  IterationDepth = 2;
  SearchPly = 3;
  ThreatWord = 0x5455;
  PvRecord pv;
  ThreatRecord threats[2] = {};
  int code = 0;
  SearchQuiesce(node, 10, 0, 0, kLoss, kWin, pv, 0, threats, code);
  for (int y : {8, 7, 6, 5, 4, 3}) EXPECT_TRUE(IsThreatLineSquare(5, y)) << "5" << char('a' + y - 1);
  EXPECT_FALSE(IsThreatLineSquare(5, 2));
  EXPECT_FALSE(IsThreatLineSquare(5, 9));
}

// ---------------------------------------------------------------- node

// The answers to a check, when there are at most two, are searched a ply
// deeper while the node is no deeper than half its target.
TEST_F(SearchTest, CheckExtensionUpToHalfTheTarget) {
  for (int depth : {3, 4, 5}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    NodeRecord root = Root("8k/7p1/9/9/9/9/9/9/K8 b L 1");
    EngineMove& check = Move("L*1c");
    NodeRecord node = Play(root, check, 1, int(MoveCategory::OFFENSE));
    ASSERT_TRUE(KingInCheck(pos_, pos_.teban));
    IterationDepth = depth;
    SearchPly = 2;
    ScoredMove entry{&check, 0, 0, int(MoveCategory::OFFENSE), 0, nullptr, nullptr};
    KillerList killers;
    ThreatRecord threats[2] = {};
    PvRecord pv;
    const int listTop = ListArenaTop;
    SearchNode(node, entry, 0, 0, kLoss, kWin, pv, -1, killers, false, threats);
    // The node's one evasion, the king's step to 2a, heads its list.
    const ScoredMove& evasion = ListArena[listTop];
    EXPECT_EQ(UsiOf(*evasion.move), "1a2a");
    EXPECT_EQ(evasion.category, int(MoveCategory::TAKEBACK));
    EXPECT_EQ(evasion.extension, 2 * 2 <= depth ? 1 : 0);
  }
}

// In check the node answers only with its evasions: no pass, killer or
// other stage runs, even with a pass in its hash entry and a killer in its
// list. Every list the node writes stays in the arena, stage after stage,
// above where it started.
TEST_F(SearchTest, InCheckOnlyTheEvasionsAreTried) {
  NodeRecord root = Root("ln2k2nl/9/pppp1pppp/9/8R/9/9/9/4K4 b - 1");
  EngineMove& check = Move("1e5e");
  NodeRecord node = Play(root, check, 1, int(MoveCategory::OFFENSE));
  ASSERT_TRUE(KingInCheck(pos_, pos_.teban));
  HashStore(node.key, 2, check.from_x, 0, 0, kNoMove, int(MoveCategory::PASS));
  node.hash = HashFind(node.key, 2, check.from_x);
  KillerList killers;
  killers.count = 1;
  killers.moves[0] = PackMove(Move("3c3d"));
  for (ScoredMove& e : ListArena) e.category = -1;
  IterationDepth = 2;  // a frontier node: its answers go to the quiescence search
  SearchPly = 2;
  ScoredMove entry{&check, 0, 0, int(MoveCategory::OFFENSE), 0, nullptr, nullptr};
  ThreatRecord threats[2] = {};
  PvRecord pv;
  SearchNode(node, entry, 0, 0, kLoss, kWin, pv, -1, killers, false, threats);
  int evasions = 0;
  for (const ScoredMove& e : ListArena) {
    if (e.category == -1) continue;
    // The quiescence search below lists its captures and evasions with 10 and 2.
    EXPECT_TRUE(e.category == int(MoveCategory::TAKEBACK) || e.category == int(MoveCategory::CAPTURE))
        << UsiOf(*e.move) << " category " << e.category;
    evasions += e.category == int(MoveCategory::TAKEBACK);
  }
  EXPECT_GE(evasions, 4);  // the king's four steps
  ASSERT_GE(pv.length, 1);
  EXPECT_EQ(pv.category, int(MoveCategory::TAKEBACK));
}

// After the opponent's pass the side does not pass back: a second pass, the
// hash's included, is the position's own value, found without a search.
TEST_F(SearchTest, TwoPassesInARowEndInTheStaticValue) {
  for (bool hashPass : {false, true}) {
    SCOPED_TRACE(hashPass ? "the hash holds a pass" : "no hash move");
    NodeRecord root = Root(kEvenCapture);
    NodeRecord node = Play(root, Move("2h3h"), 1, int(MoveCategory::OFFENSE));
    EngineMove& pass = Pass();
    node = Play(node, pass, 2, int(MoveCategory::PASS));
    if (hashPass) {
      HashStore(node.key, 3, kPassX, 0, 0, kNoMove, int(MoveCategory::PASS));
      node.hash = HashFind(node.key, 3, kPassX);
      ASSERT_NE(node.hash, nullptr);
    }
    NodeRecord own = node;
    RefineScore(own);
    const int value = own.score + kPassBonus[RootPhase] * IsQuietMajorMove(SearchLine[1].move);
    IterationDepth = 4;
    SearchPly = 3;
    ScoredMove entry{&pass, 0, 0, int(MoveCategory::PASS), 0, nullptr, nullptr};
    KillerList killers;
    ThreatRecord threats[2] = {};
    PvRecord pv;
    NodeCount = 0;
    EXPECT_EQ(SearchNode(node, entry, 0, 0, value - 500, value, pv, -1, killers, false, threats), value);
    EXPECT_EQ(NodeCount, 1);
    ASSERT_EQ(pv.length, 1);
    EXPECT_EQ(pv.moves[0], kNoMove);
  }
}

// A cut-off stores its move once and returns: it does not hand the parent a
// killer, which only nodes that ran every stage do.
TEST_F(SearchTest, ACutOffStoresOnceAndCollectsNoKiller) {
  NodeRecord root = Root(kEvenCapture);
  EngineMove& first = Move("2h3h");
  NodeRecord node = Play(root, first, 1, int(MoveCategory::OFFENSE));
  const EngineMove& reply = Move("8b7b");
  HashStore(node.key, 2, first.from_x, 0, 0, PackMove(reply), int(MoveCategory::OFFENSE));
  node.hash = HashFind(node.key, 2, first.from_x);
  IterationDepth = 2;  // a frontier node: its replies go to the quiescence search, which stores nothing
  SearchPly = 2;
  ScoredMove entry{&first, 0, 0, int(MoveCategory::OFFENSE), 0, nullptr, nullptr};
  KillerList killers;
  ThreatRecord threats[2] = {};
  PvRecord pv;
  const int stores = HashStoreCalls();
  const int value = SearchNode(node, entry, 0, 0, kLoss, kLoss + 1, pv, -1, killers, false, threats);
  EXPECT_GT(value, kLoss);
  ASSERT_GE(pv.length, 1);
  EXPECT_EQ(pv.moves[0], PackMove(reply));
  EXPECT_EQ(killers.count, 0);
  EXPECT_EQ(HashStoreCalls() - stores, 1);
  EXPECT_EQ(HashFind(node.key, 2, first.from_x)->move, PackMove(reply));
}

}  // namespace
