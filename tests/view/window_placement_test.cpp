/*
 * Checks that a window placement survives being written as text and read back, that text with the
 * wrong count of numbers is refused, and that a window is moved or shrunk to fit a screen.
 */
#include "view/window_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, TenNumbersRoundTripAndNineAreIgnored) {
  WindowPlacement placement;
  placement.flags = 2;
  placement.showCommand = 3;
  placement.normal = QRect(10, 20, 640, 480);
  // The last two numbers are the right and bottom edges, not the size: 10 + 640 = 650 and 20 + 480
  // = 500.
  EXPECT_EQ(placement.ToText(), "2:3:0:0:0:0:10:20:650:500");
  const std::optional<WindowPlacement> back = WindowPlacement::FromText(placement.ToText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->normal, placement.normal);
  EXPECT_EQ(back->flags, 2);
  EXPECT_FALSE(WindowPlacement::FromText("2:3:0:0:0:0:10:20:650"));
  EXPECT_FALSE(WindowPlacement::FromText("2:3:0:0:0:0:10:20:650:500:7"));
  EXPECT_FALSE(WindowPlacement::FromText(""));
}

TEST(WindowPlacement, KeptOnTheScreens) {
  const std::vector<QRect> screens = {QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)};
  struct Case {
    QRect window, kept;
  };
  // A window is pushed back just far enough: 1024 - 640 = 384 on the first screen, 1024 + 800 -
  // 640 = 1184 on the second.
  const Case cases[] = {
      {QRect(100, 100, 640, 480), QRect(100, 100, 640, 480)},    // on screen: as it is
      {QRect(5000, 4000, 640, 480), QRect(384, 288, 640, 480)},  // far away: the first screen
      {QRect(1500, 100, 640, 480), QRect(1184, 100, 640, 480)},  // mostly on the second
      {QRect(-50, -50, 2000, 2000), QRect(0, 0, 1024, 768)},     // larger than the screen
  };
  for (const Case& c : cases) EXPECT_EQ(KeepOnScreens(c.window, screens), c.kept) << c.window.x();
}

}  // namespace
