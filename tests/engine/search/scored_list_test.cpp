// Scored move lists: the stable sort, unlinking, the root list's width by
// depth, the fail-high splice, and the root result store.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/position/move_generation.h"
#include "engine/position/move_pruning.h"
#include "engine/position/move_writer.h"
#include "engine/search/root_result.h"
#include "engine/search/scored_list.h"
#include "tests/engine/engine_test_util.h"

namespace {

// A list of entries over dummy moves, scored as given; the entry's
// extension field carries its original index for the checks.
struct TestList {
  std::array<EngineMove, 64> moves{};
  std::array<ScoredMove, 64> entries{};
  // The head points into this object's own entries, so a copied TestList would still walk the
  // original's nodes.
  ScoredMove* head = nullptr;

  // Takes at most 64 scores, the size of both arrays.
  explicit TestList(const std::vector<int>& scores) {
    head = MakeListNodesFromArray(entries, std::span(moves).first(scores.size()), 6);
    // Scores and indexes are written after the list is built, so nothing the builder sets can
    // replace them.
    for (size_t i = 0; i < scores.size(); ++i) {
      entries[i].score = scores[i];
      entries[i].extension = static_cast<int>(i);
    }
  }
  ScoredMove* at(int i) { return &entries[i]; }
};

// Follows the next links and returns the original indexes in list order. It also checks every prev
// link on the way, including a null one at the head, so each test that compares an order checks
// the list in both directions.
std::vector<int> Order(const ScoredMove* head) {
  std::vector<int> order;
  const ScoredMove* prev = nullptr;
  for (const ScoredMove* e = head; e; prev = e, e = e->next) {
    EXPECT_EQ(e->prev, prev);
    order.push_back(e->extension);
  }
  return order;
}

TEST(ScoredList, MadeInOrderWithTheCategory) {
  std::array<EngineMove, 3> moves{};
  EngineMove* linked = LinkMoves(moves);
  std::array<ScoredMove, 8> entries{};
  ScoredMove* head = MakeListNodes(entries, linked, 4);
  int n = 0;
  // The node at place n must point to move n itself, not to a copy of it.
  for (ScoredMove* e = head; e; e = e->next, ++n) {
    EXPECT_EQ(e->move, &moves[n]);
    EXPECT_EQ(e->category, 4);
    EXPECT_EQ(e->score, 0);
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(MakeListNodes(entries, nullptr, 4), nullptr);
}

TEST(ScoredList, SortIsStableAndDescending) {
  TestList list({5, 9, 5, -3, 9, 5, 100});
  // 100 (entry 6) leads, then the two 9s (1, 4), the three 5s (0, 2, 5) and -3 (3). Equal scores
  // keep the order they came in.
  EXPECT_EQ(Order(SortScoredList(list.head)), (std::vector<int>{6, 1, 4, 0, 2, 5, 3}));
  TestList equal({1, 1, 1});
  EXPECT_EQ(Order(SortScoredList(equal.head)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SortScoredList(nullptr), nullptr);
}

TEST(ScoredList, SortsListsLongerThanAnyPosition) {
  std::vector<int> scores(64);
  // Only seven different scores over 64 entries, so most neighbours tie: 0 occurs ten times, 1 to
  // 6 nine times each.
  for (int i = 0; i < 64; ++i) scores[i] = i % 7;
  TestList list(scores);
  ScoredMove* head = SortScoredList(list.head);
  int n = 0;
  for (ScoredMove* e = head; e && e->next; e = e->next, ++n) {
    EXPECT_TRUE(e->score > e->next->score || (e->score == e->next->score && e->extension < e->next->extension));
  }
  // The loop stops at the last node, so 63 steps mean that all 64 entries are still linked.
  EXPECT_EQ(n, 63);
}

TEST(ScoredList, UnlinkAndRemoveUnscored) {
  TestList list({1, kUnscored, 2, kUnscored});
  // Entry 0 is the head, so the caller has to go on with the returned head.
  ScoredMove* head = UnlinkScored(list.at(0), list.head);
  EXPECT_EQ(Order(head), (std::vector<int>{1, 2, 3}));
  // Of entries 1, 2 and 3 only 2 has a score; the removal has to replace the head and drop the
  // tail.
  EXPECT_EQ(Order(RemoveUnscored(head)), (std::vector<int>{2}));
  TestList all({kUnscored, kUnscored});
  EXPECT_EQ(RemoveUnscored(all.head), nullptr);
}

TEST(ScoredList, MoveToFront) {
  TestList list({0, 0, 0, 0});
  EXPECT_EQ(Order(MoveToFront(list.at(2), list.head)), (std::vector<int>{2, 0, 1, 3}));
  TestList single({0});
  EXPECT_EQ(MoveToFront(single.at(0), single.head), single.at(0));
}

TEST(ScoredList, SpliceForTheRepeatedFailHigh) {
  // Searched 0-3 with 1 failing high first, now 4 fails high; 6 on were
  // searched before an earlier splice.
  TestList list({0, 0, 0, 0, 0, 0, 0, 0});
  ScoredMove* head = list.head;
  ScoredMove* end = list.at(6);
  // The new fail-high 4 goes first and the earlier one, 1, second. Then comes 5, still unsearched,
  // and the searched 0, 2 and 3 move behind it, just before the old end 6.
  SpliceList(head, end, list.at(1), list.at(4));
  EXPECT_EQ(Order(head), (std::vector<int>{4, 1, 5, 0, 2, 3, 6, 7}));
  // The end marker moves to the first of the moves just put back, so the unsearched part now stops
  // before entry 0.
  EXPECT_EQ(end, list.at(0));
  // Nothing stood before but the first fail-high: the end marker stays.
  TestList two({0, 0, 0});
  head = two.head;
  end = nullptr;
  SpliceList(head, end, two.at(0), two.at(1));
  EXPECT_EQ(Order(head), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(end, nullptr);
}

TEST(ScoredList, WidthByDepth) {
  for (int depth = 0; depth <= 10; ++depth) {
    const RootWidth w = WidthAtDepth(depth);
    EXPECT_EQ(w.keep, 593);
    // Depths 5 and 6 alone have a second width, as large as the first.
    EXPECT_EQ(w.more, depth == 5 || depth == 6 ? 593 : 0);
  }
  for (int depth = 11; depth <= 15; ++depth) EXPECT_EQ(WidthAtDepth(depth).keep, 5);
}

TEST(ScoredList, CutToWidthPrunesThenCuts) {
  const EnginePosition pos =
      engine_test::PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  // The width is 593 at depths 2 and 10, far above the 30 moves, so only pruning shortens the list
  // there; depth 11 adds the cut to 5.
  for (int depth : {2, 10, 11}) {
    SCOPED_TRACE(depth);
    std::array<EngineMove, 600> moves;
    int count = 0;
    EngineMove* linked = GenAllMoves(pos, count, moves);
    ASSERT_EQ(count, 30);
    std::array<ScoredMove, 600> entries;
    ScoredMove* head = MakeListNodes(entries, linked, 5);
    int unpruned = 2;  // the first two are never pruned
    // Counts the survivors independently, with the same depth. The list was made in the order of
    // the array, so index 2 is the third entry.
    for (int i = 2; i < count; ++i) unpruned += IsPrunedMove(pos, moves[i], depth) ? 0 : 1;
    const int kept = CutToWidth(pos, head, depth);
    EXPECT_EQ(kept, depth == 11 ? std::min(5, unpruned) : unpruned);
    // The returned count must agree with the nodes still linked from the head.
    int n = 0;
    for (ScoredMove* e = head; e; e = e->next) ++n;
    EXPECT_EQ(n, kept);
  }
}

TEST(ScoredList, FullWindow) {
  int alpha = 0, beta = 0;
  InitWindow(alpha, beta);
  EXPECT_EQ(alpha, -1000000);
  EXPECT_EQ(beta, 1000000);
}

TEST(RootResult, StoreAndReset) {
  // The stored result is shared state, so the test clears it first instead of relying on what ran
  // before.
  ResetBest();
  EngineMove move{};
  EXPECT_EQ(GetBestMove(move), 0);
  EXPECT_EQ(GetBestScore(), kUnscored);
  EngineMove best{};
  best.from_x = 7;
  best.from_y = 7;
  best.to_x = 7;
  best.to_y = 6;
  SetBestMove(best);
  SetBestValue(3);
  ScoredMove entry{};
  entry.score = 120;
  // The score comes from the entry and is kept apart from the value: 120 here against the 3 set
  // above.
  SetBestEntry(entry);
  ASSERT_EQ(GetBestMove(move), 1);
  EXPECT_EQ(move.to_y, 6);
  EXPECT_EQ(GetBestValue(), 3);
  EXPECT_EQ(GetBestScore(), 120);
  ResetBest();
  EXPECT_EQ(GetBestMove(move), 0);
}

}  // namespace
