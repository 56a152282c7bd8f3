/*
 * Loads a section of an in-memory profile store into a RegKeyTree and checks what deleting it does
 * to the store. The tree is a snapshot: Delete goes by what Load saw and removes the contents
 * before the section that holds them, so later additions survive and make it fail. Tests therefore
 * load first, and only then change the store or arm a failure.
 */
#include "app/reg_key_tree.h"

#include <gtest/gtest.h>

#include "platform/sj_literal.h"

namespace {

const SectionPath kUsers = {"User"};

// User A with values and three mode sections, and user AB beside it.
MemoryProfileStore TwoUsers() {
  // Children keep the order in which they are written here, and the tests rely on it when they
  // expect 通常対局 at index 1.
  MemoryProfileStore store;
  store.WriteDword({"User", "A"}, "KomaType", 1);
  store.WriteString({"User", "A"}, "Sound", "1101111");
  for (const char* mode : {"棋譜鑑賞"_sj, "通常対局"_sj, "甘辛激辛道場"_sj})
    store.WriteString({"User", "A", mode}, "data", "1");
  store.WriteString({"User", "A", "通常対局"_sj, "deeper"}, "x", "");
  store.WriteDword({"User", "AB"}, "KomaType", 2);
  store.WriteString({"User", "AB", "通常対局"_sj}, "data", "2");
  return store;
}

TEST(RegKeyTree, LoadsASnapshotOfTheWholeSection) {
  MemoryProfileStore store = TwoUsers();
  RegKeyTree tree("A", nullptr);
  ASSERT_TRUE(tree.Load(store, kUsers));
  EXPECT_EQ(tree.Depth(), 0);
  EXPECT_EQ(tree.Values(), store.Find({"User", "A"})->values);
  ASSERT_EQ(tree.Children().size(), 3u);
  const RegKeyTree& normal = *tree.Children()[1];
  EXPECT_EQ(normal.Name(), "通常対局"_sj);
  EXPECT_EQ(normal.Depth(), 1);
  EXPECT_EQ(normal.Parent(), &tree);
  ASSERT_EQ(normal.Children().size(), 1u);
  EXPECT_EQ(normal.Children()[0]->Depth(), 2);
}

TEST(RegKeyTree, DeletesAUserSectionAndNothingOfAUserWhoseNameStartsTheSame) {
  MemoryProfileStore store = TwoUsers();
  RegKeyTree tree("A", nullptr);
  ASSERT_TRUE(tree.Load(store, kUsers));
  EXPECT_TRUE(tree.Delete(store, kUsers));
  EXPECT_EQ(store.Find({"User", "A"}), nullptr);
  // A successful delete empties the tree as well as removing the section from the store.
  EXPECT_TRUE(tree.Children().empty());
  EXPECT_TRUE(tree.Values().empty());
  EXPECT_EQ(store.ReadDword({"User", "AB"}, "KomaType"), 2u);
  EXPECT_EQ(store.ReadString({"User", "AB", "通常対局"_sj}, "data"), "2");
}

TEST(RegKeyTree, AMissingOrUnnamedKeyLoadsAndDeletesNothing) {
  MemoryProfileStore store = TwoUsers();
  for (const std::optional<std::string>& name : {std::optional<std::string>("B"), std::optional<std::string>()}) {
    RegKeyTree tree(name, nullptr);
    EXPECT_FALSE(tree.Load(store, kUsers));
    EXPECT_FALSE(tree.Delete(store, kUsers));
  }
  // The comparison with a freshly built store would show even a partial delete.
  EXPECT_TRUE(SameContent(store.Root(), TwoUsers().Root()));
}

TEST(RegKeyTree, AKeyChangedSinceTheSnapshotStaysAndTheDeleteFails) {
  for (const bool addChild : {false, true}) {
    MemoryProfileStore store = TwoUsers();
    RegKeyTree tree("A", nullptr);
    ASSERT_TRUE(tree.Load(store, kUsers));
    if (addChild) {
      store.WriteDword({"User", "A", "new"}, "v", 1);
    } else {
      store.WriteDword({"User", "A"}, "new", 1);
    }
    EXPECT_FALSE(tree.Delete(store, kUsers));
    ASSERT_NE(store.Find({"User", "A"}), nullptr);
    // What the snapshot knew is gone and the one new value or child remains, so the sum is 1. A
    // section that still holds something is not removed.
    EXPECT_EQ(store.Find({"User", "A"})->values.size() + store.Find({"User", "A"})->children.size(), 1u);
  }
}

TEST(RegKeyTree, AnEmptyKeyIsOpenedBeforeItIsDeleted) {
  MemoryProfileStore store;
  // Writing a nested value and removing it again leaves E behind as an empty section. The snapshot
  // then holds nothing to delete but E itself, so the failure below can come only from E being
  // gone.
  store.WriteDword({"User", "E", "x"}, "v", 1);
  store.DeleteValue({"User", "E", "x"}, "v");
  store.DeleteSection({"User", "E", "x"});
  RegKeyTree tree("E", nullptr);
  ASSERT_TRUE(tree.Load(store, kUsers));
  store.DeleteSection({"User", "E"});  // gone since the snapshot
  EXPECT_FALSE(tree.Delete(store, kUsers));
}

TEST(RegKeyTree, AFailureStopsTheDeleteAndKeepsWhatWasDeletedBefore) {
  // The number is how many calls succeed before the failure. User A has five sections counting
  // itself, so after 4 deletions the one that fails is A, which goes last. With 3 value deletions
  // allowed, half of its six values are already gone.
  const std::pair<StoreOp, int> failures[] = {{StoreOp::kDeleteValue, 0},
                                              {StoreOp::kDeleteValue, 3},
                                              {StoreOp::kDeleteSection, 0},
                                              {StoreOp::kDeleteSection, 4}};
  for (const auto& [op, successes] : failures) {
    MemoryProfileStore store = TwoUsers();
    RegKeyTree tree("A", nullptr);
    ASSERT_TRUE(tree.Load(store, kUsers));
    store.FailAfter(op, successes);
    EXPECT_FALSE(tree.Delete(store, kUsers));
    EXPECT_NE(store.Find({"User", "A"}), nullptr);
    EXPECT_NE(store.Find({"User", "AB"}), nullptr);
    // Deleting again finishes the job.
    store.Heal();
    // A new tree is loaded because the store no longer matches the first snapshot.
    RegKeyTree again("A", nullptr);
    ASSERT_TRUE(again.Load(store, kUsers));
    EXPECT_TRUE(again.Delete(store, kUsers));
    EXPECT_EQ(store.Find({"User", "A"}), nullptr);
  }
}

TEST(RegKeyTree, DropsTheFirstEntryOfAnExactName) {
  MemoryProfileStore store = TwoUsers();
  RegKeyTree tree("A", nullptr);
  ASSERT_TRUE(tree.Load(store, kUsers));
  // Names are compared exactly: neither another letter case nor, below, the first part of a name
  // matches.
  EXPECT_FALSE(tree.DropValue("komatype"));
  EXPECT_TRUE(tree.DropValue("KomaType"));
  EXPECT_EQ(tree.Values().size(), 1u);
  EXPECT_FALSE(tree.DropChild("通常"_sj));
  EXPECT_TRUE(tree.DropChild("通常対局"_sj));
  ASSERT_EQ(tree.Children().size(), 2u);
  // The remaining children close up, so the former third one is now at index 1.
  EXPECT_EQ(tree.Children()[1]->Name(), "甘辛激辛道場"_sj);
  tree.Free();
  EXPECT_FALSE(tree.Name().has_value());
  EXPECT_TRUE(tree.Values().empty() && tree.Children().empty());
}

}  // namespace
