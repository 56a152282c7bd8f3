/*
 * Builds record graphs from short USI move lists, measures them, checks their links and stands in
 * for the move list. Play goes through Kifu by ply, while Read works directly on position nodes
 * and the graph's table. ExpectConsistent walks the graph from the start, then compares that walk
 * with the table and follows the main line. RecordingObserver logs its calls as text, and AddCall
 * and RootAddCall build the matching text for expectations.
 */
#include "tests/record/kifu_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/sj_literal.h"
#include "tools/devkit/usi_move.h"

namespace kifu_test {

Kyokumen Hirate() {
  Kyokumen k;
  k.Init(teaiwari::kHirate);
  return k;
}

// Ply 0 is the root entry, whose position is the start, so Play(kifu, 0, {a, b}) adds a below ply
// 0 and b below ply 1. An empty list returns nullptr.
SashiteNode* Play(Kifu& kifu, int ply, std::initializer_list<const char*> moves, MergePolicy policy) {
  SashiteNode* node = nullptr;
  for (const char* usi : moves) {
    const SashiteNode* at = kifu.SashiteAt(ply);
    // EXPECT_NE does not leave the function, so the null test after it must return before at is
    // dereferenced.
    EXPECT_NE(at, nullptr) << usi;
    if (at == nullptr) return nullptr;
    node = kifu.AddSashite(ply, Usi(at->to->kyokumen, usi), 0, nullptr, -1, policy);
    ++ply;
  }
  return node;
}

SashiteNode* Read(KifuGraph& graph, KyokumenNode* from, std::initializer_list<const char*> moves, MergePolicy policy) {
  SashiteNode* node = nullptr;
  for (const char* usi : moves) {
    node = from->AddSashite(Usi(from->kyokumen, usi), 0, nullptr, -1, &graph.Table(), policy, false);
    // The next USI move is parsed against the position this one leads to, so from must advance
    // after each add.
    from = node->to;
  }
  return node;
}

int CountPositions(const KyokumenTable& table) {
  int count = 0;
  table.ForEach([&count](const KyokumenNode&) { ++count; });
  return count;
}

int CountMoves(const KifuGraph& graph) {
  // The root entry has no from position and so is in no position's outgoing moves. A start with
  // two replies and nothing below gives 1 + 2 = 3.
  int count = 1;  // the root entry
  graph.Table().ForEach([&count](const KyokumenNode& p) { count += p.NextCount(); });
  return count;
}

// A failed ASSERT leaves just this function, and the calling test goes on.
void ExpectConsistent(const Kifu& kifu) {
  // Reachability and links, walking the outgoing moves; a position on the
  // current path met again would be a cycle.
  std::set<const KyokumenNode*> reached;
  std::set<const KyokumenNode*> onPath;
  struct Frame {
    const KyokumenNode* position;
    int next;
  };
  const KyokumenNode* start = kifu.StartKyokumen();
  ASSERT_EQ(kifu.Root()->to, start);
  ASSERT_EQ(kifu.Root()->from, nullptr);
  std::vector<Frame> stack{{start, 0}};
  reached.insert(start);
  onPath.insert(start);
  while (!stack.empty()) {
    // The reference dies when push_back reallocates the stack, so next is advanced before the push
    // and frame is not used after it.
    Frame& frame = stack.back();
    const KyokumenNode* p = frame.position;
    if (frame.next == p->NextCount()) {
      // Leaving the path here lets a second branch join this position without being taken for a
      // cycle.
      onPath.erase(p);
      stack.pop_back();
      continue;
    }
    const SashiteNode* m = p->Next(frame.next++);
    ASSERT_EQ(m->from, p);
    ASSERT_NE(m->to, nullptr);
    ASSERT_GE(m->to->prevs.IndexOf(m), 0);
    ASSERT_EQ(onPath.count(m->to), 0u) << "cycle";
    // A position reached by several moves is walked below once, but the link checks above run for
    // each of those moves.
    if (reached.insert(m->to).second) {
      onPath.insert(m->to);
      stack.push_back({m->to, 0});
    }
  }
  // Each table entry must have been reached, and equal sizes then prove that no reached position
  // is absent from the table.
  int inTable = 0;
  kifu.Table().ForEach([&](const KyokumenNode& p) {
    ++inTable;
    EXPECT_EQ(reached.count(&p), 1u);
    EXPECT_GT(p.prevs.Count(), 0);
    EXPECT_EQ(p.hash, p.kyokumen.Hash());
    for (int i = 0; i < p.prevs.Count(); ++i) {
      const SashiteNode* in = p.prevs.At(i);
      EXPECT_EQ(in->to, &p);
      if (in->from != nullptr) {
        EXPECT_GE(in->from->IndexOfNext(in), 0);
      }
    }
    EXPECT_TRUE(p.NextCount() == 0 || p.SelectedNext() != nullptr);
    EXPECT_NE(p.prevs.Selected(), nullptr);
  });
  EXPECT_EQ(inTable, static_cast<int>(reached.size()));
  // The root entry counts as ply 0, so three moves leave ply at 4 and the expected length is 3.
  int ply = 0;
  for (const SashiteNode* m = kifu.Root(); m != nullptr; m = m->to->SelectedNext()) {
    EXPECT_EQ(m->to->tesuu, ply);
    EXPECT_EQ(m->to->prevs.Selected(), m);
    ++ply;
  }
  EXPECT_EQ(kifu.MainLineTesuu(), ply - 1);
}

void RecordingObserver::Clear() {
  calls_.push_back("Clear");
  rows.clear();
  selection = -1;
}

void RecordingObserver::Add(const char* text, int marks, int seconds) {
  calls_.push_back("Add(" + std::string(text) + "," + std::to_string(marks) + "," + std::to_string(seconds) + ")");
  rows.push_back({text, marks, seconds});
}

void RecordingObserver::RemoveLast() {
  calls_.push_back("RemoveLast");
  if (!rows.empty()) rows.pop_back();
}

// With five rows, RemoveFrom(2) keeps rows 0 and 1. A selection of 3 then becomes -1, a selection
// of 1 stays, and a negative index removes nothing.
void RecordingObserver::RemoveFrom(int index) {
  calls_.push_back("RemoveFrom(" + std::to_string(index) + ")");
  while (index >= 0 && static_cast<int>(rows.size()) > index) rows.pop_back();
  if (selection >= static_cast<int>(rows.size())) selection = -1;
}

void RecordingObserver::BeginUpdate() { calls_.push_back("Begin"); }
void RecordingObserver::EndUpdate() { calls_.push_back("End"); }

// The call is logged even when the index is out of range, but the selection then stays as it was.
void RecordingObserver::Select(int index) {
  calls_.push_back("Select(" + std::to_string(index) + ")");
  if (index >= 0 && index < static_cast<int>(rows.size())) selection = index;
}

void RecordingObserver::SetMarks(int index, int marks) {
  calls_.push_back("SetMarks(" + std::to_string(index) + "," + std::to_string(marks) + ")");
  if (index >= 0 && index < static_cast<int>(rows.size())) rows[static_cast<size_t>(index)].marks = marks;
}

void RecordingObserver::SetSeconds(int index, int seconds) {
  calls_.push_back("SetSeconds(" + std::to_string(index) + "," + std::to_string(seconds) + ")");
  if (index >= 0 && index < static_cast<int>(rows.size())) rows[static_cast<size_t>(index)].seconds = seconds;
}

int RecordingObserver::GetSelection() {
  calls_.push_back("GetSelection");
  return selection;
}

// Empties the log but leaves rows and selection, so a test can look at one step's calls at a time.
std::vector<std::string> RecordingObserver::Take() { return std::exchange(calls_, {}); }

std::string AddCall(int ply, const char* text, int marks, int seconds) {
  return "Add(" + std::to_string(ply) + "："_sj + text + "," + std::to_string(marks) + "," + std::to_string(seconds) +
         ")";
}

std::string RootAddCall(int marks) {
  return std::string("Add(") + "== 対局開始 =="_sj + "," + std::to_string(marks) + ",-1)";
}

}  // namespace kifu_test
