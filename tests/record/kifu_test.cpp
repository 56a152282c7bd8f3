/*
 * Checks a record kept as a graph, where moves lead from position to position and one position can
 * be reached by several moves. Lines are built with Play on a Kifu, or with Read on a KifuGraph
 * that Install then takes over; the merge policy decides whether a new move may join an equal
 * position already in the table. A line just played becomes the selected one, and ply numbers
 * count along selected moves, so the order of the Play calls decides which move a later ply number
 * means. The observer tests compare the calls recorded since the last Take, so earlier calls are
 * drained first.
 */
#include "record/kifu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/sj_literal.h"
#include "tests/record/kifu_test_support.h"

namespace {

using namespace kifu_test;
using Calls = std::vector<std::string>;

TEST(Kifu, ANewRecordHoldsTheRootEntryAndTheStartPosition) {
  const Kifu kifu;
  EXPECT_EQ(kifu.Root()->sashite, Sashite(0, 0, 0, 0, 0, 0, 0, kSashiteRoot));
  EXPECT_TRUE(kifu.StartKyokumen()->kyokumen.Equals(Hirate()));
  // The one incoming move is the root entry, which leads to the start position as a move would.
  EXPECT_EQ(kifu.StartKyokumen()->prevs.Count(), 1);
  EXPECT_EQ(kifu.Table().FindKyokumen(Hirate()), kifu.StartKyokumen());
  EXPECT_EQ(kifu.MainLineTesuu(), 0);
  // A ply below zero is answered with the root entry, but a ply past the end of the line with
  // null.
  EXPECT_EQ(kifu.SashiteAt(-3), kifu.Root());
  EXPECT_EQ(kifu.SashiteAt(1), nullptr);
  EXPECT_EQ(kifu.Observer(), nullptr);
  EXPECT_FALSE(kifu.ObserverOn());
  EXPECT_EQ(kifu.DisplayLimit(), -1);
  EXPECT_EQ(kifu.Headers().Count(), 0);
  ExpectConsistent(kifu);
}

TEST(Kifu, AddingTheSameMoveTwiceMakesNoBranch) {
  Kifu kifu;
  SashiteNode* first = Play(kifu, 0, {"7g7f"});
  SashiteNode* again = Play(kifu, 0, {"7g7f"});
  // The move is looked up among those already leaving the position, so even without a merge policy
  // the same node comes back.
  EXPECT_EQ(first, again);
  EXPECT_EQ(kifu.StartKyokumen()->NextCount(), 1);
  EXPECT_EQ(CountPositions(kifu.Table()), 2);
}

// 1. ▲７六歩 △３四歩 ▲２六歩 and 1. ▲２六歩 △３四歩 ▲７六歩 end in one position.
class Transposition : public testing::Test {
 protected:
  // The order matters: line B is played last, so it is branch 1 at the start and the selected
  // line, while line A stays branch 0.
  void SetUp() override {
    lineA = Play(kifu, 0, {"7g7f", "3c3d", "2g2f"}, MergeFirstCandidate);
    lineB = Play(kifu, 0, {"2g2f", "3c3d", "7g7f"}, MergeFirstCandidate);
  }
  Kifu kifu;
  SashiteNode* lineA = nullptr;
  SashiteNode* lineB = nullptr;
};

TEST_F(Transposition, MergingPolicyJoinsEqualPositions) {
  ASSERT_EQ(lineA->to, lineB->to);
  KyokumenNode* shared = lineA->to;
  EXPECT_EQ(shared->prevs.Count(), 2);
  EXPECT_EQ(shared->prevs.Selected(), lineB);  // the line just played
  // The start, three positions of line A and the first two of line B: 1 + 3 + 2 = 6. Line B's
  // third move adds none.
  EXPECT_EQ(CountPositions(kifu.Table()), 6);
  EXPECT_EQ(kifu.MainLineTesuu(), 3);
  ExpectConsistent(kifu);
}

TEST(Kifu, MovesAddedInPlayAlwaysGetTheirOwnPosition) {
  Kifu kifu;
  SashiteNode* a = Play(kifu, 0, {"7g7f", "3c3d", "2g2f"});
  SashiteNode* b = Play(kifu, 0, {"2g2f", "3c3d", "7g7f"});
  EXPECT_NE(a->to, b->to);
  EXPECT_TRUE(a->to->kyokumen.Equals(b->to->kyokumen));
  // Without a policy the equal end positions stay apart: 1 + 3 + 3 = 7, one more than when they
  // are merged.
  EXPECT_EQ(CountPositions(kifu.Table()), 7);
  ExpectConsistent(kifu);
}

// A rook out and back repeats the start position, an ancestor: it gets a
// position of its own. The next move then joins the line played first.
class RepetitionAndJoin : public testing::Test {
 protected:
  // The rook round must come second: it leaves the repeated start position at ply 4 of the
  // selected line, and the detour is played from there. Joining the real start instead would close
  // a cycle in the graph.
  void SetUp() override {
    direct = Play(kifu, 0, {"7g7f", "3c3d"}, MergeFirstCandidate);
    back = Play(kifu, 0, {"2h3h", "8b7b", "3h2h", "7b8b"}, MergeFirstCandidate);
    detour = Play(kifu, 4, {"7g7f", "3c3d"}, MergeFirstCandidate);
  }
  Kifu kifu;
  SashiteNode* direct = nullptr;
  SashiteNode* back = nullptr;
  SashiteNode* detour = nullptr;
};

TEST_F(RepetitionAndJoin, AnAncestorIsNeverJoined) {
  EXPECT_TRUE(back->to->kyokumen.Equals(kifu.StartKyokumen()->kyokumen));
  EXPECT_NE(back->to, kifu.StartKyokumen());
  // The detour's ▲７六歩 joined the direct line, its △３四歩 found the move there.
  EXPECT_EQ(detour, direct);
  // Its two incoming moves are both ▲７六歩, one from the start and one from the repeated position at
  // ply 4.
  EXPECT_EQ(direct->from->prevs.Count(), 2);
  // Four plies of the rook round, then the two moves shared with the direct line.
  EXPECT_EQ(kifu.MainLineTesuu(), 6);
  EXPECT_EQ(direct->to->tesuu, 6);  // renumbered along the selected line
  ExpectConsistent(kifu);
}

TEST_F(RepetitionAndJoin, SelectPrevSwitchesTheLineAboveAndRenumbers) {
  KyokumenNode* joined = direct->from;
  const int directIndex = joined->prevs.IndexOf(kifu.StartKyokumen()->Next(0));
  ASSERT_GE(directIndex, 0);
  RecordingObserver observer;
  kifu.SetObserver(&observer);
  observer.Take();

  // On the long line the joined position is at ply 5. Choosing its incoming move from the start
  // must also change the branch selected there, which cuts the main line from 6 plies to 2.
  EXPECT_TRUE(kifu.SelectPrev(5, directIndex, false));
  EXPECT_EQ(kifu.MainLineTesuu(), 2);
  EXPECT_EQ(kifu.StartKyokumen()->NextSelected(), 0);
  EXPECT_EQ(direct->to->tesuu, 2);
  EXPECT_EQ(observer.rows.size(), 3u);
  EXPECT_EQ(observer.Take()[2], "Select(0)");  // relisted from the root entry
  ExpectConsistent(kifu);

  // The joined position is now at ply 1, so that is the ply to name here. After this call it is at
  // ply 5 again, as the refused calls below assume.
  EXPECT_TRUE(kifu.SelectPrev(1, 1, true));  // the other incoming line again
  EXPECT_EQ(kifu.MainLineTesuu(), 6);
  EXPECT_EQ(kifu.StartKyokumen()->NextSelected(), 1);
  ExpectConsistent(kifu);
  // Two incoming moves allow only the indexes 0 and 1, and ply 9 lies beyond the six plies of the
  // line.
  EXPECT_FALSE(kifu.SelectPrev(5, 2, false));
  EXPECT_FALSE(kifu.SelectPrev(5, -1, false));
  EXPECT_FALSE(kifu.SelectPrev(9, 0, false));
}

TEST_F(Transposition, DeletingABranchKeepsASharedPositionForItsOtherLine) {
  KyokumenNode* shared = lineA->to;
  EXPECT_TRUE(kifu.DeleteBranch(0, 1));  // the ▲２六歩 line, selected
  // Only the two positions that line B alone reached go, 6 - 2 = 4. The shared one loses an
  // incoming move but is still held by line A, which becomes the main line.
  EXPECT_EQ(CountPositions(kifu.Table()), 4);
  EXPECT_EQ(shared->prevs.Count(), 1);
  EXPECT_EQ(shared->prevs.At(0), lineA);
  EXPECT_EQ(kifu.MainLineTesuu(), 3);
  ExpectConsistent(kifu);
  EXPECT_TRUE(kifu.DeleteBranch(0, -1));  // the selected one
  EXPECT_EQ(CountPositions(kifu.Table()), 1);
  // No move is left at the start, and the line has no ply 4, so both calls report failure.
  EXPECT_FALSE(kifu.DeleteBranch(0, 0));
  EXPECT_FALSE(kifu.DeleteBranch(4, 0));
  ExpectConsistent(kifu);
}

TEST(Kifu, DeletingABranchBeforeTheSelectedOneKeepsTheSelection) {
  Kifu kifu;
  Play(kifu, 0, {"7g7f", "3c3d"});
  Play(kifu, 0, {"2g2f"});
  SashiteNode* chosen = Play(kifu, 0, {"5g5f"});
  // The selected move slides from index 2 to 1, so the stored selection has to move with it or it
  // would point past the end.
  EXPECT_TRUE(kifu.DeleteBranch(0, 0));
  EXPECT_EQ(kifu.StartKyokumen()->SelectedNext(), chosen);
  EXPECT_EQ(kifu.MainLineTesuu(), 1);
  ExpectConsistent(kifu);
}

TEST(KyokumenNode, InsertingOrRemovingBeforeTheSelectedMoveKeepsTheSelection) {
  KifuGraph graph(Hirate());
  KyokumenNode* start = graph.Start();
  const auto add = [&](const char* usi, int index, bool select) {
    return start->AddSashite(Usi(Hirate(), usi), 0, nullptr, index, &graph.Table(), nullptr, select);
  };
  // This move is selected at index 0. The two insertions at the front push it to 1 and then 2, and
  // the deletion brings it back to 1; the selection must follow the move, not the index.
  SashiteNode* chosen = add("7g7f", -1, true);
  add("2g2f", 0, false);
  EXPECT_EQ(start->SelectedNext(), chosen);
  SashiteNode* first = add("5g5f", 0, false);
  EXPECT_EQ(start->SelectedNext(), chosen);
  EXPECT_TRUE(start->DeleteBranch(0, &graph.Table()));
  EXPECT_EQ(start->SelectedNext(), chosen);
  EXPECT_EQ(start->IndexOfNext(first), -1);
  // The start and the positions after ▲７六歩 and ▲２六歩; the one after ▲５六歩 went with its branch.
  EXPECT_EQ(CountPositions(graph.Table()), 3);

  // The incoming list of a shared position alike.
  SashiteRefList list;
  SashiteNode a, b, c;
  // After these three appends the list is a, b, c, and c, the newest, is selected.
  list.Add(&a, -1);
  list.Add(&b, -1);
  list.Add(&c, -1);
  // Adding an entry again returns the index it has and ignores the one asked for; neither order
  // nor selection changes.
  EXPECT_EQ(list.Add(&b, 0), 1);  // already there
  EXPECT_EQ(list.Selected(), &c);
  EXPECT_TRUE(list.Remove(&a));
  EXPECT_EQ(list.Selected(), &c);
  // Removing the selected last entry passes the selection to the one before it.
  EXPECT_TRUE(list.Remove(&c));
  EXPECT_EQ(list.Selected(), &b);
  EXPECT_FALSE(list.Remove(&c));
}

TEST(Kifu, SelectBranchWrapsAndRejectsIndexesOutOfRange) {
  Kifu kifu;
  SashiteNode* first = Play(kifu, 0, {"7g7f", "3c3d"});
  Play(kifu, 0, {"2g2f"});
  SashiteNode* third = Play(kifu, 0, {"5g5f"});
  // With false the number is the branch index itself; with true, as below, it is a step from the
  // selected branch.
  EXPECT_TRUE(kifu.SelectBranch(0, 0, false));
  EXPECT_EQ(kifu.MainLineTesuu(), 2);
  EXPECT_EQ(kifu.SashiteAt(2), first);
  // One step back from branch 0 wraps round to branch 2.
  EXPECT_TRUE(kifu.SelectBranch(0, -1, true));
  EXPECT_EQ(kifu.SashiteAt(1), third);
  // Two steps on from branch 2: 4 modulo 3 is branch 1.
  EXPECT_TRUE(kifu.SelectBranch(0, 2, true));
  EXPECT_EQ(kifu.StartKyokumen()->NextSelected(), 1);
  EXPECT_FALSE(kifu.SelectBranch(0, 3, false));
  // As a plain index -1 is refused, though DeleteBranch takes it to mean the selected branch.
  EXPECT_FALSE(kifu.SelectBranch(0, -1, false));
  // A step must be smaller than the number of branches; 3 would only lead back to where it began.
  EXPECT_FALSE(kifu.SelectBranch(0, 3, true));
  EXPECT_FALSE(kifu.SelectBranch(1, 0, false));  // no move there
  EXPECT_FALSE(kifu.SelectBranch(5, 0, false));
  ExpectConsistent(kifu);
}

TEST_F(Transposition, NavigationFollowsSelectedLines) {
  EXPECT_EQ(kifu.FindSashite(kifu.Root(), 3), lineB);
  EXPECT_EQ(kifu.FindSashite(lineB, 0), kifu.Root());
  EXPECT_EQ(kifu.FindSashite(kifu.Root(), 10), lineB);  // the line ends there
  // A negative ply leaves the given move as it is, even one off the main line.
  EXPECT_EQ(kifu.FindSashite(lineA, -1), lineA);
  // The answer is the move itself when it is on the main line, otherwise null.
  EXPECT_EQ(kifu.IsMainLine(lineB), lineB);
  EXPECT_EQ(kifu.IsMainLine(lineA), nullptr);
  EXPECT_EQ(kifu.NextSashite(lineB, 0), lineB);  // nothing follows
  EXPECT_EQ(kifu.NextSashite(kifu.Root(), 0), kifu.StartKyokumen()->Next(0));
  // With two branches 7 is out of range; the move found is branch 1, the selected one and also the
  // last.
  EXPECT_EQ(kifu.NextSashite(kifu.Root(), 7), kifu.StartKyokumen()->Next(1));
  // Nothing comes before the root entry, so it answers with itself.
  EXPECT_EQ(kifu.PrevSashite(kifu.Root(), 0), kifu.Root());
  EXPECT_EQ(kifu.PrevSashite(lineB, 0), lineB->from->prevs.At(0));
  EXPECT_EQ(kifu.SashiteAt(3), lineB);
}

TEST_F(Transposition, NextInOrderReachesEveryMoveOnce) {
  // These moves hang below the shared position, which two lines reach, so a walk that entered it
  // from each line would list them twice.
  Play(kifu, 3, {"8c8d", "5g5f"});
  std::set<const SashiteNode*> seen;
  std::vector<const SashiteNode*> order;
  for (SashiteNode* m = kifu.NextInOrder(nullptr); m != nullptr; m = kifu.NextInOrder(m)) {
    EXPECT_TRUE(seen.insert(m).second);
    order.push_back(m);
  }
  // Starts at 1 for the root entry, which no position counts among its moves. The lines add 3 + 3
  // + 2, so 9 are expected.
  int moves = 1;
  kifu.Table().ForEach([&moves](const KyokumenNode& p) { moves += p.NextCount(); });
  EXPECT_EQ(static_cast<int>(seen.size()), moves);
  EXPECT_EQ(order.front(), kifu.Root());
  // The shared position's moves come right after its first incoming move.
  const auto at = [&](const SashiteNode* m) { return std::find(order.begin(), order.end(), m) - order.begin(); };
  EXPECT_EQ(at(lineA->to->Next(0)), at(lineA) + 1);
}

TEST(Kifu, SortPrevListsOrdersByFirstArrivalAndKeepsTheSelection) {
  Kifu kifu;
  SashiteNode* late = Play(kifu, 0, {"2g2f", "3c3d", "7g7f"}, MergeFirstCandidate);
  // Inserted at index 0 and selected, so that the next Play finds this move at ply 1. It puts the
  // line played later ahead of the older one in branch order.
  kifu.AddSashite(0, Usi(Hirate(), "7g7f"), 0, nullptr, 0, MergeFirstCandidate);  // branch 0
  SashiteNode* early = Play(kifu, 1, {"3c3d", "2g2f"}, MergeFirstCandidate);
  KyokumenNode* shared = early->to;
  ASSERT_EQ(shared, late->to);
  ASSERT_EQ(shared->prevs.At(0), late);
  ASSERT_EQ(shared->prevs.Selected(), early);
  kifu.SortPrevLists();
  // A walk from the start takes branch 0 first and so meets early before late. The selected move
  // goes from index 1 to 0, and the selection goes with it.
  EXPECT_EQ(shared->prevs.At(0), early);
  EXPECT_EQ(shared->prevs.At(1), late);
  EXPECT_EQ(shared->prevs.Selected(), early);
  int marks = 0;
  // The marks are ORed together, so a bit left set in even one position would show.
  kifu.Table().ForEach([&marks](const KyokumenNode& p) { marks |= p.mark; });
  EXPECT_EQ(marks, 0);
  ExpectConsistent(kifu);
}

TEST(KifuObserverCalls, AttachAddRefreshAndSelect) {
  Kifu kifu;
  RecordingObserver observer;
  kifu.SetObserver(&observer);
  EXPECT_TRUE(kifu.ObserverOn());
  // Attaching lists the whole record at once, between Begin and End. No Select follows End here,
  // unlike in the updates below.
  EXPECT_EQ(observer.Take(), (Calls{"GetSelection", "Begin", "Select(0)", "RemoveFrom(0)", RootAddCall(), "End"}));

  // Gives the observer a selected row. The updates that follow put it back with a Select(0) after
  // End.
  observer.Select(0);
  observer.Take();
  Play(kifu, 0, {"7g7f"});
  // Only the rows from the changed ply on are replaced; the root row is not sent again.
  EXPECT_EQ(observer.Take(), (Calls{"GetSelection", "Begin", "Select(1)", "RemoveFrom(1)",
                                    AddCall(1, "▲７六歩"_sj, 0, 0), "End", "Select(0)"}));
  // The move is read against the board it is played on, here the one after ▲７六歩 with gote to move.
  const Sashite p34 = Usi(kifu.SashiteAt(1)->to->kyokumen, "3c3d");
  kifu.AddSashite(1, p34, 12, nullptr, -1, nullptr);
  EXPECT_EQ(observer.Take(), (Calls{"GetSelection", "Begin", "Select(2)", "RemoveFrom(2)",
                                    AddCall(2, "△３四歩"_sj, 0, 12), "End", "Select(0)"}));
  Play(kifu, 0, {"2g2f"});  // a branch at the start: the rows from 1 on change
  EXPECT_EQ(observer.Take(), (Calls{"GetSelection", "Begin", "Select(1)", "RemoveFrom(1)",
                                    AddCall(1, "▲２六歩"_sj, KifuObserver::kMarkBranch, 0), "End", "Select(0)"}));
  // The new branch is one move long, so the list shrinks from three rows to the root and ▲２六歩.
  ASSERT_EQ(observer.rows.size(), 2u);

  // Going somewhere selects its row; with a display limit the list is
  // rebuilt from the lower ply first.
  SashiteNode* at1 = kifu.GoTo(kifu.Root(), 1);
  EXPECT_EQ(at1, kifu.SashiteAt(1));
  EXPECT_EQ(observer.Take(), (Calls{"Select(1)"}));
  // A negative ply answers with the root entry and sends no Select.
  EXPECT_EQ(kifu.GoTo(at1, -1), kifu.Root());
  EXPECT_TRUE(observer.Take().empty());
  kifu.SetDisplayLimit(0);
  EXPECT_EQ(kifu.GoTo(at1, 0), kifu.Root());
  // The limit of 0 leaves just the root row in the rebuilt list. Select(1) puts back the row
  // selected before, and Select(0) is the move to the target.
  EXPECT_EQ(observer.Take(), (Calls{"GetSelection", "Begin", "Select(0)", "RemoveFrom(0)", RootAddCall(), "End",
                                    "Select(1)", "Select(0)"}));
  // Changing the limit sends nothing by itself: the next Take holds only the Select from GoNext.
  kifu.SetDisplayLimit(-1);
  EXPECT_EQ(kifu.GoNext(kifu.Root(), 0), kifu.StartKyokumen()->Next(0));
  EXPECT_EQ(observer.Take(), (Calls{"Select(1)"}));
  EXPECT_EQ(kifu.GoPrev(kifu.StartKyokumen()->Next(0), 0), kifu.Root());
  EXPECT_EQ(observer.Take(), (Calls{"Select(0)"}));

  kifu.EnableObserver(false);
  Play(kifu, 1, {"8c8d"});
  EXPECT_TRUE(observer.Take().empty());
  // Switching the observer on again relists the record, which brings in the move it was not told
  // of: the root, ▲２六歩 and △８四歩.
  kifu.EnableObserver(true);
  EXPECT_EQ(observer.rows.size(), 3u);
}

TEST(KifuObserverCalls, RowsCarryMarksSecondsAndTheDisplayLimit) {
  Kifu kifu;
  Play(kifu, 0, {"7g7f", "3c3d", "2g2f"}, MergeFirstCandidate);
  Play(kifu, 0, {"2g2f", "3c3d", "7g7f"}, MergeFirstCandidate);
  // Twelve silver moves back and forth take the line from 3 plies to 15, well past the display
  // limit of 10.
  Play(kifu, 3, {"7a6b", "3i4h", "6b7a", "4h3i", "7a6b", "3i4h", "6b7a", "4h3i", "7a6b", "3i4h", "6b7a", "4h3i"});
  RecordingObserver observer;
  kifu.SetDisplayLimit(10);
  kifu.SetObserver(&observer);
  ASSERT_EQ(observer.rows.size(), 11u);  // rows 0 to 10
  EXPECT_EQ(observer.rows[1].marks, KifuObserver::kMarkBranch);
  // The position after this move has two incoming moves; the branch mark on row 1 stands for two
  // moves leaving the start.
  EXPECT_EQ(observer.rows[3].marks, KifuObserver::kMarkJoin);
  EXPECT_EQ(observer.rows[0].seconds, -1);
  EXPECT_EQ(observer.rows[3].text, "3："_sj + std::string("▲７六歩"_sj));

  // Comments: marked through SetMarks; trailing blanks alone change nothing.
  observer.Take();
  // The blanks at the end are cut before the text is stored and compared, so the same word with
  // other trailing blanks counts as no change.
  EXPECT_TRUE(kifu.SetComment(2, "good\t "));
  EXPECT_EQ(observer.Take(), (Calls{"SetMarks(2,1)"}));
  EXPECT_STREQ(kifu.SashiteAt(2)->comment.Text(), "good");
  EXPECT_FALSE(kifu.SetComment(2, "good   "));
  EXPECT_TRUE(kifu.SetComment(3, "x"));
  // Marks combine: 1 for the comment, as on row 2, added to the join mark this row already had, 4,
  // makes 5.
  EXPECT_EQ(observer.Take(), (Calls{"SetMarks(3,5)"}));
  EXPECT_TRUE(kifu.SetComment(2, ""));
  // Blanks alone are cut down to an empty comment, which this move already has.
  EXPECT_FALSE(kifu.SetComment(2, "  "));
  EXPECT_FALSE(kifu.SetComment(50, "x"));

  // Seconds: one main-line move, or all of them.
  observer.Take();
  EXPECT_TRUE(kifu.SetSeconds(kifu.SashiteAt(2), 30));
  EXPECT_EQ(observer.Take(), (Calls{"SetSeconds(2,30)"}));
  EXPECT_FALSE(kifu.SetSeconds(kifu.StartKyokumen()->Next(0), 30));  // off the main line
  // Unlike SetSeconds, this also reaches moves off the main line.
  EXPECT_TRUE(kifu.SetAllSeconds(7));
  for (SashiteNode* m = kifu.NextInOrder(nullptr); m != nullptr; m = kifu.NextInOrder(m)) EXPECT_EQ(m->seconds, 7);
  EXPECT_EQ(observer.rows[2].seconds, 7);
  // The walk above begins with the root entry, so its seconds are 7 too, yet its row still shows
  // none.
  EXPECT_EQ(observer.rows[0].seconds, -1);
  ExpectConsistent(kifu);
}

TEST(Kifu, NewAndStartPositions) {
  Kifu kifu;
  Play(kifu, 0, {"7g7f", "3c3d"});
  kifu.Root()->comment.Assign("before the first move");
  kifu.names[0].Assign("sente");
  kifu.Headers().Append("x");
  Kyokumen other;
  other.Init(teaiwari::kKakuOchi);
  // The record has moves that depend on the present start position, so it cannot be exchanged; New
  // below drops them first.
  EXPECT_FALSE(kifu.SetStartKyokumen(other));

  RecordingObserver observer;
  kifu.SetObserver(&observer);
  observer.Take();
  kifu.New(teaiwari::kKakuOchi);
  EXPECT_EQ(observer.Take(),
            (Calls{"GetSelection", "Begin", "Select(0)", "RemoveFrom(0)", RootAddCall(), "End", "Select(0)"}));
  EXPECT_TRUE(kifu.StartKyokumen()->kyokumen.Equals(other));
  // The table must find the new start position too, since moves and merges look positions up
  // there.
  EXPECT_EQ(kifu.Table().FindKyokumen(other), kifu.StartKyokumen());
  EXPECT_EQ(CountPositions(kifu.Table()), 1);
  EXPECT_TRUE(kifu.Root()->comment.IsEmpty());
  EXPECT_TRUE(kifu.names[0].IsEmpty());
  EXPECT_EQ(kifu.Headers().Count(), 0);
  // There is no move to delete, which is reported as false.
  EXPECT_FALSE(kifu.DeleteAllSashite());
  ExpectConsistent(kifu);
}

TEST_F(Transposition, CopyIsDeepAndKeepsSharedPositionsShared) {
  kifu.SashiteAt(2)->comment.Assign("c");
  kifu.SashiteAt(2)->seconds = 9;
  kifu.title.Assign("t");
  kifu.Headers().Append("h");
  RecordingObserver observer;
  kifu.SetObserver(&observer);

  // The copy takes moves, positions, comments and header, but not the observer, so changes to it
  // cannot reach the original's list.
  const Kifu copy(kifu);
  EXPECT_EQ(copy.Observer(), nullptr);
  EXPECT_FALSE(copy.ObserverOn());
  EXPECT_STREQ(copy.title.Text(), "t");
  EXPECT_STREQ(copy.Headers().Get(0).Text(), "h");
  EXPECT_EQ(CountPositions(copy.Table()), CountPositions(kifu.Table()));
  // Every selection is the first move: the copy's main line is line A.
  EXPECT_EQ(copy.StartKyokumen()->NextSelected(), 0);
  const SashiteNode* copiedA = copy.SashiteAt(3);
  ASSERT_NE(copiedA, nullptr);
  EXPECT_NE(copiedA, lineA);
  EXPECT_EQ(copiedA->to->prevs.Count(), 2);
  EXPECT_EQ(copiedA->to->prevs.At(0), copiedA);
  EXPECT_EQ(copiedA->to->prevs.SelectedIndex(), 0);
  // Move for move, the copy walks like the original.
  SashiteNode* o = kifu.NextInOrder(nullptr);
  SashiteNode* c = copy.NextInOrder(nullptr);
  for (; o != nullptr && c != nullptr; o = kifu.NextInOrder(o), c = copy.NextInOrder(c)) {
    EXPECT_EQ(o->sashite, c->sashite);
    EXPECT_EQ(o->seconds, c->seconds);
    EXPECT_EQ(o->comment, c->comment);
    EXPECT_EQ(o->to->tesuu, c->to->tesuu);
    EXPECT_TRUE(o->to->kyokumen.Equals(c->to->kyokumen));
    // The selections differ between the two records, but the order of the incoming moves must not.
    EXPECT_EQ(o->to->prevs.IndexOf(o), c->to->prevs.IndexOf(c));
  }
  // Both walks must end together; if one record had more moves, its pointer would still be set.
  EXPECT_EQ(o, nullptr);
  EXPECT_EQ(c, nullptr);
  ExpectConsistent(copy);

  Kifu scratch(kifu);
  // Emptying a second copy must leave the original's six positions alone, which shows that the two
  // share no nodes.
  scratch.DeleteAllSashite();
  EXPECT_EQ(CountPositions(kifu.Table()), 6);
  ExpectConsistent(kifu);
}

TEST(KifuInstall, ReplaceTakesTheReadGraphAndItsHeader) {
  Kifu kifu;
  Play(kifu, 0, {"7g7f", "3c3d"});
  kifu.title.Assign("old");
  RecordingObserver observer;
  kifu.SetObserver(&observer);
  observer.Take();

  Kyokumen start;
  start.Init(teaiwari::kKakuOchi);
  KifuGraph read(start);
  Read(read, read.Start(), {"5a4b", "7g7f"});
  Read(read, read.Start(), {"3c3d"});
  auto headers = std::make_unique<SjStringList>();
  headers->Append("extra");
  const SjString names[2] = {"shita", "uwa"};
  EXPECT_EQ(kifu.Install(std::move(read), std::move(headers), names, "2024", "title", "event", false), 0);
  // Install sends the observer nothing even when it replaces the whole record, though the observer
  // stays attached, so refreshing the list is left to the caller.
  EXPECT_TRUE(observer.Take().empty());
  EXPECT_TRUE(kifu.StartKyokumen()->kyokumen.Equals(start));
  // The branch △３四歩 was read last, yet the main line is the first one read, two moves long. The
  // positions are 1 + 2 + 1 = 4.
  EXPECT_EQ(kifu.MainLineTesuu(), 2);  // the first move at every position
  EXPECT_EQ(CountPositions(kifu.Table()), 4);
  EXPECT_STREQ(kifu.names[1].Text(), "uwa");
  EXPECT_STREQ(kifu.date.Text(), "2024");
  EXPECT_STREQ(kifu.title.Text(), "title");
  EXPECT_STREQ(kifu.event.Text(), "event");
  EXPECT_STREQ(kifu.Headers().Get(0).Text(), "extra");
  EXPECT_EQ(kifu.Observer(), &observer);
  ExpectConsistent(kifu);
}

// The base record is ▲７六歩 △３四歩, with the comment A on the first move only and a title of its own.
// Tests merge small graphs into it and check what was added and what was kept.
class KifuMerge : public testing::Test {
 protected:
  void SetUp() override {
    kifu.title.Assign("kept");
    Play(kifu, 0, {"7g7f", "3c3d"});
    kifu.SashiteAt(1)->comment.Assign("A");
  }
  int Merge(KifuGraph read) {
    // These header values all differ from the record's, so a merge that wrote them over its own
    // would show in the title or the names.
    const SjString names[2] = {"x", "y"};
    return kifu.Install(std::move(read), std::make_unique<SjStringList>(), names, "d", "t", "e", true);
  }
  // A record of ▲７六歩 (comment) △３四歩 (comment) and the branch △８四歩.
  KifuGraph Read76(const char* comment76, const char* comment34) {
    KifuGraph read(Hirate());
    SashiteNode* p76 = Read(read, read.Start(), {"7g7f"});
    p76->comment.Assign(comment76);
    Read(read, p76->to, {"3c3d"})->comment.Assign(comment34);
    Read(read, p76->to, {"8c8d"});
    return read;
  }
  Kifu kifu;
};

TEST_F(KifuMerge, SharedCommentsAreNotDuplicated) {
  // Comment A is the same on both sides and stays single, B fills an empty comment, and △８四歩
  // becomes a second branch after ▲７六歩.
  EXPECT_EQ(Merge(Read76("A", "B")), 0);
  EXPECT_STREQ(kifu.SashiteAt(1)->comment.Text(), "A");
  EXPECT_STREQ(kifu.SashiteAt(2)->comment.Text(), "B");
  EXPECT_EQ(kifu.SashiteAt(1)->to->NextCount(), 2);
  EXPECT_STREQ(kifu.title.Text(), "kept");
  EXPECT_TRUE(kifu.names[0].IsEmpty());
  // A different comment is joined on directly; merging it again adds nothing.
  EXPECT_EQ(Merge(Read76("C", "B")), 0);
  EXPECT_STREQ(kifu.SashiteAt(1)->comment.Text(), "AC");
  // C is already contained in AC, so it is not added again, and the empty comment does not wipe
  // out the B on the second move.
  EXPECT_EQ(Merge(Read76("C", "")), 0);
  EXPECT_STREQ(kifu.SashiteAt(1)->comment.Text(), "AC");
  EXPECT_EQ(CountPositions(kifu.Table()), 4);
  ExpectConsistent(kifu);
}

TEST_F(KifuMerge, ARecordFromAPositionInsideThisOneMergesThere) {
  // The graph starts from the position at ply 1, not from this record's start, so the merge has to
  // look its start up in the table and add the moves there.
  Kyokumen after76 = kifu.SashiteAt(1)->to->kyokumen;
  KifuGraph read(after76);
  Read(read, read.Start(), {"8c8d", "2g2f"});
  EXPECT_EQ(Merge(std::move(read)), 0);
  EXPECT_EQ(kifu.SashiteAt(1)->to->NextCount(), 2);
  // The merged branch is not selected: its line would end at ply 3, while the main line still ends
  // at △３四歩.
  EXPECT_EQ(kifu.MainLineTesuu(), 2);
  ExpectConsistent(kifu);
}

TEST_F(KifuMerge, AStartPositionNotInThisRecordChangesNothing) {
  Kyokumen start;
  start.Init(teaiwari::kNimaiOchi);
  KifuGraph read(start);
  Read(read, read.Start(), {"5a4b"});
  // With no position to attach to, the merge returns -1, and it must do so before it touches the
  // moves or the header.
  EXPECT_EQ(Merge(std::move(read)), -1);
  EXPECT_EQ(CountPositions(kifu.Table()), 3);
  EXPECT_EQ(kifu.MainLineTesuu(), 2);
  EXPECT_STREQ(kifu.title.Text(), "kept");
  ExpectConsistent(kifu);
}

}  // namespace
