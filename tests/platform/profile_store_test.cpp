/*
 * Tests a store that keeps typed values in a tree of sections, each reached by a path of names.
 * Every test builds its own MemoryProfileStore, writes through paths, then checks either what the
 * reads return or the tree that Find exposes. Order matters in the tree, so the two helpers turn
 * one section into a list of names that a single expectation can compare. The last test makes
 * chosen operations fail and checks what the store still holds afterwards.
 */
#include "platform/profile_store.h"

#include <gtest/gtest.h>

#include "platform/sj_literal.h"

namespace {

// Lists direct children only, in stored order: with User/A/通常対局 and User/B present, User gives A
// and B.
std::vector<std::string> ChildNames(const ProfileSection& section) {
  std::vector<std::string> names;
  for (const auto& child : section.children) names.push_back(child->name);
  return names;
}

std::vector<std::string> ValueNames(const ProfileSection& section) {
  std::vector<std::string> names;
  for (const ProfileValue& value : section.values) names.push_back(value.name);
  return names;
}

TEST(ProfileStore, AWriteCreatesTheSectionAndItsParentsAndKeepsFirstWriteOrder) {
  MemoryProfileStore store;
  EXPECT_EQ(store.Find({"User"}), nullptr);
  // These writes are asserted because the checks below dereference what Find returns, and Find
  // gives null for a section that was never created.
  ASSERT_TRUE(store.WriteString({"User", "A", "通常対局"_sj}, "data", "0:1"));
  ASSERT_TRUE(store.WriteDword({"User", "A"}, "KomaType", 3));
  ASSERT_TRUE(store.WriteDword({"User", "A"}, "DesignNo", 1));
  ASSERT_TRUE(store.WriteString({"User", "B"}, "x", ""));
  ASSERT_TRUE(store.WriteDword({"User", "A"}, "KomaType", 4));  // overwrite keeps its place

  EXPECT_EQ(ChildNames(*store.Find({"User"})), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ValueNames(*store.Find({"User", "A"})), (std::vector<std::string>{"KomaType", "DesignNo"}));
  EXPECT_EQ(store.ReadDword({"User", "A"}, "KomaType"), 4u);
  EXPECT_EQ(store.ReadString({"User", "A", "通常対局"_sj}, "data"), "0:1");
}

TEST(ProfileStore, ValuesReadOnlyAsTheTypeTheyWereWrittenWith) {
  MemoryProfileStore store;
  store.WriteDword({"S"}, "n", 7);
  store.WriteString({"S"}, "s", "7");
  EXPECT_EQ(store.ReadString({"S"}, "n"), std::nullopt);
  EXPECT_EQ(store.ReadDword({"S"}, "s"), std::nullopt);
  EXPECT_EQ(store.ReadDword({"S"}, "missing"), std::nullopt);
  EXPECT_EQ(store.ReadDword({"T"}, "n"), std::nullopt);
  // Writing under an existing name replaces the type along with the data, so the string read that
  // gave nullopt above now succeeds.
  store.WriteString({"S"}, "n", "now a string");
  EXPECT_EQ(store.ReadString({"S"}, "n"), "now a string");
}

TEST(ProfileStore, ANameIsDataNotAPath) {
  MemoryProfileStore store;
  // The first path has two names, the second holding one backslash, and the next path has three.
  // Different values, 1 and 2, would show it if the two ended up in one section.
  store.WriteDword({"User", "A\\B"}, "v", 1);
  store.WriteDword({"User", "A", "B"}, "v", 2);
  store.WriteDword({"User", "..", "x"}, "v", 3);
  EXPECT_EQ(store.ReadDword({"User", "A\\B"}, "v"), 1u);
  EXPECT_EQ(store.ReadDword({"User", "A", "B"}, "v"), 2u);
  EXPECT_EQ(ChildNames(*store.Find({"User"})), (std::vector<std::string>{"A\\B", "A", ".."}));
}

TEST(ProfileStore, DeletesValuesAndOnlyEmptySections) {
  MemoryProfileStore store;
  store.WriteDword({"U", "A"}, "v", 1);
  store.WriteDword({"U", "A", "M"}, "w", 1);
  EXPECT_FALSE(store.DeleteSection({"U", "A"}));  // has a value and a child
  EXPECT_FALSE(store.DeleteValue({"U", "A"}, "missing"));
  EXPECT_FALSE(store.DeleteValue({"U", "Z"}, "v"));
  // Sections go from the leaf upwards: M must lose its value before it can go, and A must lose
  // both M and its own value.
  EXPECT_TRUE(store.DeleteValue({"U", "A", "M"}, "w"));
  EXPECT_TRUE(store.DeleteSection({"U", "A", "M"}));
  EXPECT_FALSE(store.DeleteSection({"U", "A", "M"}));
  EXPECT_TRUE(store.DeleteValue({"U", "A"}, "v"));
  EXPECT_TRUE(store.DeleteSection({"U", "A"}));
  // U was created only as a parent, yet it stays once its last child is gone; a deletion does not
  // prune upwards.
  EXPECT_TRUE(store.Find({"U"})->Empty());
  EXPECT_FALSE(store.DeleteSection({}));
}

TEST(MemoryProfileStore, FailsTheOperationsItIsToldTo) {
  MemoryProfileStore store;
  // The number is how many writes still succeed before the failures start: "a" goes through, "b"
  // and "c" do not. Dword and string writes share the count, while deletions are not counted as
  // writes.
  store.FailAfter(StoreOp::kWrite, 1);
  EXPECT_TRUE(store.WriteDword({"S"}, "a", 1));
  EXPECT_FALSE(store.WriteDword({"S"}, "b", 2));
  EXPECT_FALSE(store.WriteString({"T"}, "c", ""));
  EXPECT_EQ(store.Find({"T"}), nullptr);  // a refused write creates nothing
  EXPECT_TRUE(store.DeleteValue({"S"}, "a"));

  store.FailAfter(StoreOp::kCommit, 0);
  EXPECT_FALSE(store.Commit());
  EXPECT_EQ(store.Commits(), 0);
  // Lifts the standing commit failure, which would otherwise refuse the Commit further down as
  // well.
  store.Heal();
  store.FailAfter(StoreOp::kWrite, 0, 1);  // one failure, then writes go through again
  EXPECT_FALSE(store.WriteDword({"S"}, "b", 2));
  EXPECT_TRUE(store.WriteDword({"S"}, "b", 2));
  ASSERT_TRUE(store.Commit());
  EXPECT_TRUE(SameContent(store.Committed(), store.Root()));

  store.FailAfter(StoreOp::kDeleteSection, 0);
  // With "a" deleted earlier and "b" deleted here, S is empty, so only the injected failure can
  // explain the refusal that follows.
  store.DeleteValue({"S"}, "b");
  EXPECT_FALSE(store.DeleteSection({"S"}));
  EXPECT_NE(store.Find({"S"}), nullptr);
}

}  // namespace
