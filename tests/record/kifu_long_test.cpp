// Records far longer or more tangled than real games: every graph operation
// must walk them on its own stack, and must not walk a shared position once
// per line that reaches it.
#include <pthread.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "record/kifu.h"
#include "tests/record/kifu_test_support.h"

namespace {

using namespace kifu_test;

// Runs work on a thread whose stack is far too small for a recursion per ply.
void RunOnSmallStack(std::function<void()> work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
  pthread_t thread;
  const auto run = [](void* w) -> void* {
    (*static_cast<std::function<void()>*>(w))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

struct Square {
  int file;
  int rank;
};

// The squares of a rectangle, row by row in alternating directions, so that
// each is one orthogonal step from the one before.
std::vector<Square> Snake(int firstFile, int files, int ranks) {
  std::vector<Square> path;
  for (int r = 1; r <= ranks; ++r) {
    for (int i = 0; i < files; ++i) path.push_back({firstFile + (r % 2 == 1 ? i : files - 1 - i), r});
  }
  return path;
}

Sashite Step(const Kyokumen& k, Square from, Square to) {
  Sashite s(from.file, from.rank, to.file, to.rank, 0, 0, 0, 0);
  EXPECT_TRUE(k.CompleteSashite(s));
  EXPECT_NE(k.CheckSashite(s, true), kIllegal);
  return s;
}

// Gote's 金 walk their snakes in a reflected Gray code, one step per gote
// move, so no position repeats; sente's 玉 steps between 5九 and 5八.
class GrayWalk {
 public:
  // Each 金 keeps to a rectangle of its own, files side by side from file 1.
  GrayWalk(int golds, int files, int ranks) {
    for (int g = 0; g < golds; ++g) snakes_.push_back(Snake(1 + g * files, files, ranks));
    digits_.assign(static_cast<size_t>(golds), 0);
    directions_.assign(static_cast<size_t>(golds), 1);
    board_.Clear();
    board_.At(5, 9) = static_cast<int8_t>(koma::kOu);
    for (const auto& snake : snakes_)
      board_.At(snake[0].file, snake[0].rank) = static_cast<int8_t>(koma::kGote | koma::kKin);
  }

  const Kyokumen& Board() const { return board_; }

  // The next move of the side to move.
  Sashite NextMove() {
    if (board_.teban == 0) {
      const bool up = board_.At(5, 9) == koma::kOu;
      return Step(board_, up ? Square{5, 9} : Square{5, 8}, up ? Square{5, 8} : Square{5, 9});
    }
    for (size_t g = 0; g < digits_.size(); ++g) {
      const int next = digits_[g] + directions_[g];
      if (next >= 0 && next < static_cast<int>(snakes_[g].size())) {
        return Step(board_, snakes_[g][static_cast<size_t>(std::exchange(digits_[g], next))],
                    snakes_[g][static_cast<size_t>(next)]);
      }
      directions_[g] = -directions_[g];
    }
    ADD_FAILURE() << "the walk is exhausted";
    return {};
  }

  // Square i of gold g's snake.
  Square At(size_t g, int i) const { return snakes_[g][static_cast<size_t>(i)]; }
  void Play(const Sashite& s) { board_.Move(s); }

 private:
  std::vector<std::vector<Square>> snakes_;
  std::vector<int> digits_;
  std::vector<int> directions_;
  Kyokumen board_;
};

constexpr int kLongLine = 10000;

// A reader-built graph of one line of kLongLine plies, every 100th move with
// a comment.
KifuGraph LongLine(Kyokumen* start) {
  GrayWalk walk(3, 3, 6);
  *start = walk.Board();
  KifuGraph graph(walk.Board());
  KyokumenNode* p = graph.Start();
  for (int ply = 1; ply <= kLongLine; ++ply) {
    const Sashite s = walk.NextMove();
    SashiteNode* node = p->AddSashite(s, ply % 60, nullptr, -1, &graph.Table(), MergeFirstCandidate, false);
    if (ply % 100 == 0) node->comment.Assign("c");
    walk.Play(s);
    p = node->to;
  }
  return graph;
}

TEST(KifuLong, ALineOfTenThousandPliesIsBuiltCopiedMergedAndDeletedOnASmallStack) {
  RunOnSmallStack([] {
    Kyokumen start;
    const SjString names[2];
    Kifu kifu;
    ASSERT_EQ(kifu.Install(LongLine(&start), nullptr, names, "", "", "", false), 0);
    ASSERT_EQ(kifu.MainLineTesuu(), kLongLine);
    EXPECT_EQ(CountPositions(kifu.Table()), kLongLine + 1);
    ExpectConsistent(kifu);

    // The end of the line through the record's own operations.
    const Sashite kingUp = Step(kifu.SashiteAt(kLongLine)->to->kyokumen, {5, 9}, {5, 8});
    ASSERT_NE(kifu.AddSashite(kLongLine, kingUp, 0, nullptr, -1, nullptr), nullptr);
    EXPECT_TRUE(kifu.DeleteBranch(kLongLine, 0));

    const Kifu copy(kifu);
    EXPECT_EQ(copy.MainLineTesuu(), kLongLine);
    EXPECT_EQ(CountPositions(copy.Table()), kLongLine + 1);
    EXPECT_STREQ(copy.SashiteAt(kLongLine)->comment.Text(), "c");

    // Merged into a record that has it already, and into one that has none of it.
    ASSERT_EQ(kifu.Install(LongLine(&start), nullptr, names, "", "", "", true), 0);
    EXPECT_EQ(CountPositions(kifu.Table()), kLongLine + 1);
    EXPECT_STREQ(kifu.SashiteAt(kLongLine)->comment.Text(), "c");
    Kifu fresh;
    ASSERT_TRUE(fresh.SetStartKyokumen(start));
    ASSERT_EQ(fresh.Install(LongLine(&start), nullptr, names, "", "", "", true), 0);
    EXPECT_EQ(fresh.MainLineTesuu(), kLongLine);
    ExpectConsistent(fresh);

    // Walked, relisted and reordered.
    int moves = 0;
    for (SashiteNode* m = kifu.NextInOrder(nullptr); m != nullptr; m = kifu.NextInOrder(m)) ++moves;
    EXPECT_EQ(moves, kLongLine + 1);
    kifu.SortPrevLists();
    RecordingObserver observer;
    kifu.SetObserver(&observer);
    EXPECT_EQ(observer.rows.size(), static_cast<size_t>(kLongLine + 1));
    EXPECT_TRUE(kifu.SelectPrev(kLongLine, 0, false));

    EXPECT_TRUE(kifu.DeleteAllSashite());
    EXPECT_EQ(CountPositions(kifu.Table()), 1);
    // fresh and copy go with the scope, as a whole record does.
  });
}

// Diamonds in a row: at each, gote's two 金 step in either order and the two
// lines meet again, so 2^27 lines lead to the last position.
class DiamondChain : public testing::Test {
 protected:
  static constexpr int kDiamonds = 27;
  static constexpr int kPositions = 1 + 6 * kDiamonds + 1;

  DiamondChain() : walk_(2, 4, 7), graph(walk_.Board()) {
    KyokumenNode* p = graph.Start();
    for (int d = 0; d < kDiamonds; ++d) {
      KyokumenNode* up = Add(p, {5, 9}, {5, 8});
      lastViaA = Add(up, walk_.At(0, d), walk_.At(0, d + 1));
      lastViaB = Add(up, walk_.At(1, d), walk_.At(1, d + 1));
      KyokumenNode* q = Add(Add(lastViaA, {5, 8}, {5, 9}), walk_.At(1, d), walk_.At(1, d + 1));
      EXPECT_EQ(Add(Add(lastViaB, {5, 8}, {5, 9}), walk_.At(0, d), walk_.At(0, d + 1)), q) << d;
      p = q;
    }
    bottom = p;
    Add(p, {5, 9}, {5, 8});
    bottom->Next(0)->comment.Assign("below every diamond");
  }

  KyokumenNode* Add(KyokumenNode* from, Square source, Square target) {
    const Sashite s = Step(from->kyokumen, source, target);
    return from->AddSashite(s, 0, nullptr, -1, &graph.Table(), MergeFirstCandidate, false)->to;
  }

  int Install(Kifu& kifu, bool merge) {
    const SjString names[2];
    return kifu.Install(KifuGraph(graph), nullptr, names, "", "", "", merge);
  }

  GrayWalk walk_;
  KifuGraph graph;
  KyokumenNode* bottom = nullptr;
  KyokumenNode* lastViaA = nullptr;
  KyokumenNode* lastViaB = nullptr;
};

TEST_F(DiamondChain, HasAncestorFollowsEveryLineButVisitsEachPositionOnce) {
  EXPECT_EQ(CountPositions(graph.Table()), kPositions);
  EXPECT_EQ(bottom->prevs.Count(), 2);
  EXPECT_TRUE(bottom->HasAncestor(graph.Start()));
  EXPECT_TRUE(bottom->HasAncestor(lastViaA));
  EXPECT_TRUE(bottom->HasAncestor(lastViaB));
  EXPECT_TRUE(bottom->HasAncestor(bottom));
  EXPECT_FALSE(graph.Start()->HasAncestor(bottom));
  EXPECT_FALSE(lastViaA->HasAncestor(lastViaB));
}

TEST_F(DiamondChain, CopyAndMergeWalkASharedPositionOnce) {
  Kifu kifu;
  ASSERT_EQ(Install(kifu, false), 0);
  EXPECT_EQ(CountPositions(kifu.Table()), kPositions);
  ExpectConsistent(kifu);
  const Kifu copy(kifu);
  EXPECT_EQ(CountPositions(copy.Table()), kPositions);
  EXPECT_EQ(copy.SashiteAt(4 * kDiamonds)->to->prevs.Count(), 2);

  // Into a record that holds it all: nothing changes, the comment included.
  ASSERT_EQ(Install(kifu, true), 0);
  EXPECT_EQ(CountPositions(kifu.Table()), kPositions);
  EXPECT_STREQ(kifu.SashiteAt(4 * kDiamonds + 1)->comment.Text(), "below every diamond");
  // Into a record with only the start: every diamond closes again.
  Kifu fresh;
  ASSERT_TRUE(fresh.SetStartKyokumen(graph.Start()->kyokumen));
  ASSERT_EQ(Install(fresh, true), 0);
  EXPECT_EQ(CountPositions(fresh.Table()), kPositions);
  EXPECT_STREQ(fresh.SashiteAt(4 * kDiamonds + 1)->comment.Text(), "below every diamond");
  ExpectConsistent(fresh);
}

}  // namespace
