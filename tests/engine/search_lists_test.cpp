// The root move list and the list edits around the move loops.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/position/checks.h"
#include "engine/search/search_lists.h"
#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

TEST(SearchLists, RemoveDuplicateDropsKeepsBoardMovesAndOtherSquares) {
  // Checks with a gold and a silver in hand: drops to one square come once per kind.
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b GS 1");
  std::array<EngineMove, 600> area;
  int count = 0;
  EngineMove* head = GenOute(pos, count, area);
  ASSERT_NE(head, nullptr);
  EngineMove* drop = head;
  while (drop && !IsDrop(*drop)) drop = drop->next;
  ASSERT_NE(drop, nullptr);
  const int before = count;
  int sameSquareLater = 0;
  for (EngineMove* m = drop->next; m; m = m->next) sameSquareLater += IsDrop(*m) && m->to_x == drop->to_x && m->to_y == drop->to_y;
  ASSERT_GT(sameSquareLater, 0);
  RemoveDuplicateDrops(drop, count);
  EXPECT_EQ(count, before - sameSquareLater);
  int listed = 0;
  for (EngineMove* m = head; m; m = m->next, ++listed) {
    const bool sameSquare = m->to_x == drop->to_x && m->to_y == drop->to_y;
    EXPECT_TRUE(m == drop || !IsDrop(*m) || !sameSquare);
  }
  EXPECT_EQ(listed, count);
}

}  // namespace
