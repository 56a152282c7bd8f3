/*
 * Checks how UpdString joins paths, reserves room and copies text; each test starts from fresh
 * strings and expects 0 from every call.
 */
#include "updater/upd_string.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdString, AppendPathAddsOneSlashBetweenFolderAndComponent) {
  struct Case {
    const char* folder;  // nullptr: no buffer yet
    const char* expected;
  } cases[] = {
      {"/opt/game/", "/opt/game/wave"},
      {"/opt/game", "/opt/game/wave"},
      {"", "wave"},
      {nullptr, "wave"},
  };
  for (const Case& c : cases) {
    UpdString s;
    // Without the Reserve the string has no buffer at all, and AppendPath must still give the bare
    // component with no slash before it.
    if (c.folder != nullptr) {
      ASSERT_EQ(s.Reserve(32), 0);
      ASSERT_EQ(s.Append(c.folder), 0);
    }
    ASSERT_EQ(s.AppendPath("wave"), 0);
    EXPECT_EQ(s.Text(), c.expected) << (c.folder ? c.folder : "no buffer");
  }
}

TEST(UpdString, ReserveEmptiesAndNeverShrinks) {
  UpdString s;
  ASSERT_EQ(s.Reserve(20), 0);
  ASSERT_EQ(s.Append("text"), 0);
  // Asking for less than the current 20 keeps the capacity but still empties the text, whereas
  // Grow below keeps the "a".
  ASSERT_EQ(s.Reserve(10), 0);
  EXPECT_EQ(s.Capacity(), 20);
  EXPECT_EQ(s.Text(), "");
  ASSERT_EQ(s.Append("a"), 0);
  ASSERT_EQ(s.Grow(40), 0);
  EXPECT_EQ(s.Text(), "a");
  EXPECT_EQ(s.Capacity(), 40);
}

TEST(UpdString, AssignCopiesTheTextNotTheCapacity) {
  UpdString big, small;
  ASSERT_EQ(big.Reserve(64), 0);
  ASSERT_EQ(small.Append("hello"), 0);
  ASSERT_EQ(big.Assign(small), 0);
  EXPECT_EQ(big.Text(), "hello");
  EXPECT_EQ(big.Capacity(), 64);
}

}  // namespace
