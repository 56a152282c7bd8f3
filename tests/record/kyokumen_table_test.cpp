#include "record/kyokumen_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "record/kyokumen_node.h"

namespace {

std::vector<KyokumenNode*> Equal(const KyokumenTable& table, const KyokumenNode& p) {
  return table.FindAll(p.kyokumen, p.hash);
}

// Positions of one hash stay in the order they came, through removals of
// the last, the first and a middle one; a position not in the table is not
// removed.
TEST(KyokumenTable, EqualPositionsKeepTheirOrderThroughRemovals) {
  Kyokumen other;
  other.Init(teaiwari::kKakuOchi);
  std::vector<std::unique_ptr<KyokumenNode>> nodes;
  for (int i = 0; i < 4; ++i) nodes.push_back(std::make_unique<KyokumenNode>());
  const auto otherNode = std::make_unique<KyokumenNode>(other, 0);
  KyokumenTable table;
  for (const auto& n : nodes) table.Insert(n.get());
  table.Insert(otherNode.get());
  KyokumenNode* a = nodes[0].get();
  KyokumenNode* b = nodes[1].get();
  KyokumenNode* c = nodes[2].get();
  KyokumenNode* d = nodes[3].get();
  EXPECT_EQ(Equal(table, *a), (std::vector<KyokumenNode*>{a, b, c, d}));

  EXPECT_EQ(table.Remove(d), 0);
  EXPECT_EQ(table.Remove(d), -1);
  table.Insert(d);
  EXPECT_EQ(Equal(table, *a), (std::vector<KyokumenNode*>{a, b, c, d}));
  EXPECT_EQ(table.Remove(a), 0);
  EXPECT_EQ(table.Remove(c), 0);
  table.Insert(a);
  EXPECT_EQ(Equal(table, *a), (std::vector<KyokumenNode*>{b, d, a}));
  EXPECT_EQ(table.FindKyokumen(other), otherNode.get());

  table.Clear();
  EXPECT_TRUE(Equal(table, *a).empty());
  EXPECT_EQ(table.Remove(b), -1);
  table.Insert(c);
  EXPECT_EQ(Equal(table, *a), (std::vector<KyokumenNode*>{c}));
}

}  // namespace
