/*
 * Drives the start menu's item logic by hand over a made-up row of rectangles and reads back the
 * chosen item, with -1 for none. A hover must come before a press, because PressAt takes no point
 * and works on the item that is hot.
 */
#include "view/start_menu_dlg.h"

#include <gtest/gtest.h>

namespace {

// Eleven items in a row, 10 pixels wide each; item 10 is the toggle.
DesignMenu RowOfItems() {
  DesignMenu menu;
  menu.width = 110;
  menu.height = 10;
  for (int i = 0; i < 11; ++i) menu.items.push_back({i * 10, 0, i * 10 + 10, 10});
  return menu;
}

// Centre of an item's cell: item 3 gives (35, 5), inside x 30 to 40.
QPoint On(int item) { return QPoint(item * 10 + 5, 5); }

TEST(StartMenu, ChoosesOnPressAndReleaseOverTheSameItem) {
  StartMenuItems items(RowOfItems(), false);
  items.HoverAt(On(3));
  items.PressAt();
  EXPECT_FALSE(items.HoverAt(On(4)));  // no hover while pressed
  EXPECT_EQ(items.ReleaseAt(On(4)), -1);
  // The failed release leaves item 4 hot, so the next press needs no new hover.
  EXPECT_EQ(items.Hot(), 4);
  items.PressAt();
  EXPECT_EQ(items.ReleaseAt(On(4)), 4);
}

TEST(StartMenu, TheToggleFlipsAndChoosesNothing) {
  StartMenuItems items(RowOfItems(), true);
  items.HoverAt(On(StartMenuItems::kToggle));
  items.PressAt();
  EXPECT_EQ(items.ReleaseAt(On(StartMenuItems::kToggle)), -1);
  EXPECT_FALSE(items.Toggle());
  // x 200 lies beyond the row, which ends at 110.
  EXPECT_EQ(items.HitTest(QPoint(200, 5)), -1);
}

TEST(StartMenu, ItemsWithoutALayoutEntryStayEmpty) {
  DesignMenu menu = RowOfItems();
  menu.items.resize(5);
  StartMenuItems items(menu, false);
  EXPECT_TRUE(items.Rect(7).isEmpty());
  EXPECT_EQ(items.HitTest(On(7)), -1);
  EXPECT_EQ(items.HitTest(On(2)), 2);
}

}  // namespace
