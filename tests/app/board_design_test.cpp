/*
 * Feeds small layout files, built as text in memory, to the BoardDesign parser and checks what it
 * stores, which texts it refuses and what it reports on failure. The helpers join a file from a
 * background section, a piece-set section and two menu sections, so a case can swap in one broken
 * section and leave the others valid. Layout picking is checked on backgrounds built by hand,
 * without a parse, and the last test goes through Load and the file system.
 */
#include "app/board_design.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A layout line with piece size `size`, least size (w, h) and the rest
// numbered so that each position can be told apart.
std::string Item(int size, int w, int h) {
  std::string line = "%item " + std::to_string(size) + " 1 2 " + std::to_string(w) + " " + std::to_string(h);
  // Positions 0 to 4 are filled above. From 5 on each position holds its own index, which is why a
  // test can expect 36 from kClockRowHeight.
  for (int i = 5; i < DesignLayout::kCount; ++i) line += " " + std::to_string(i);
  return line + "\n";
}

// The number after %koma, and the first one after %menu, is how many %data lines belong to the
// section.
const std::string kPieces = "%koma 2\n%data one\n%data two\n";
const std::string kMenus = "%menu 2 640 400\n%data 0 0 10 10\n%data 5 6 7 8\n%menu 1 32 32\n%data 1 1 2 2\n";

std::string File(const std::string& backgrounds, const std::string& rest = kPieces + kMenus) {
  return backgrounds + rest;
}

bool Parse(BoardDesign& design, const std::string& text) {
  std::istringstream in(text);
  return design.Parse(in);
}

TEST(BoardDesignTest, ReadsEveryPart) {
  BoardDesign design;
  // The number in front of a background's name is its layout count: wood has one %item line, plain
  // has two. The words after the name must not end up in it.
  ASSERT_TRUE(Parse(design, File("# designs\n%background 2\n%data 1 wood extra words\n" + Item(32, 0, 0) +
                                 "%data 2 plain\n" + Item(32, 0, 0) + Item(40, 800, 600))));
  ASSERT_EQ(design.backgrounds.Count(), 2);
  EXPECT_STREQ(design.backgrounds.backgrounds[0].name.Text(), "wood");
  EXPECT_STREQ(design.backgrounds.backgrounds[1].name.Text(), "plain");
  ASSERT_EQ(design.backgrounds.backgrounds[1].layouts.size(), 2u);
  const DesignLayout& layout = design.backgrounds.backgrounds[1].layouts[1];
  EXPECT_EQ(layout[DesignLayout::kPieceSize], 40);
  EXPECT_EQ(layout[DesignLayout::kLeastWidth], 800);
  EXPECT_EQ(layout[DesignLayout::kClockRowHeight], 36);
  ASSERT_EQ(design.komaList.Count(), 2);
  EXPECT_STREQ(design.komaList.names[1].Text(), "two");
  EXPECT_EQ(design.menu.width, 640);
  EXPECT_EQ(design.menu.height, 400);
  ASSERT_EQ(design.menu.Count(), 2);
  EXPECT_EQ(design.menu.items[1].left, 5);
  EXPECT_EQ(design.menu.items[1].bottom, 8);
  EXPECT_EQ(design.secondMenu.Count(), 1);

  design.Destroy();
  EXPECT_EQ(design.backgrounds.Count(), 0);
  EXPECT_EQ(design.menu.Count(), 0);
}

TEST(BoardDesignTest, LayoutRunsOverLinesWithCommentsAndBlanksBetween) {
  // Numbers are read as one run across lines: 3, 8, 13 and 12 of them make 36, so the layout is
  // still one short when 99 comes. From 1 to 35 each number equals its index, so a lost or extra
  // value would shift the later checks.
  const std::string layout =
      "%item 48 1 2\n# a comment\n3 4 5 6 7 8 9 10\n\n# another\n"
      "11 12 13 14 15 16 17 18 19 20 21 22 23\n#\n24 25 26 27 28 29 30 31 32 33 34 35\n"
      "99 100\n";  // the 37th number, and one beyond it that is ignored
  BoardDesign design;
  ASSERT_TRUE(Parse(design, File("%background 1\n%data 1 wood\nlines before the item are skipped\n" + layout)));
  const DesignLayout& read = design.backgrounds.backgrounds[0].layouts[0];
  EXPECT_EQ(read[0], 48);
  EXPECT_EQ(read[10], 10);
  EXPECT_EQ(read[35], 35);
  EXPECT_EQ(read[36], 99);
}

TEST(BoardDesignTest, PickLayoutTakesTheHighestThatFitsWithTheFirstAsFallback) {
  DesignBackground three;
  for (auto [w, h] : {std::pair{0, 0}, {800, 600}, {1024, 768}}) {
    DesignLayout l;
    l.values[DesignLayout::kLeastWidth] = w;
    l.values[DesignLayout::kLeastHeight] = h;
    three.layouts.push_back(l);
  }
  DesignBackground single;
  single.layouts.push_back(three.layouts[2]);
  // Raises both least sizes, so at 640 x 480 the only layout does not fit and index 0 can only
  // come from the fallback.
  single.layouts[0].values[DesignLayout::kLeastWidth] = 1000;
  single.layouts[0].values[DesignLayout::kLeastHeight] = 800;

  // Both measures must fit: 1024 x 700 is wide enough for the third layout but too low, so the
  // second is picked. At 799 x 2000 the width misses 800 by one and the first remains.
  struct Case {
    const DesignBackground* background;
    int w, h, expected;
  } cases[] = {
      {&three, 1000, 700, 1}, {&three, 1024, 700, 1}, {&three, 1024, 768, 2},   {&three, 799, 2000, 0},
      {&three, 640, 480, 0},  {&single, 640, 480, 0}, {&single, 2000, 2000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.background->PickLayout(c.w, c.h), c.expected) << c.w << " x " << c.h;
  }
}

TEST(BoardDesignTest, RefusesBrokenFiles) {
  // A complete background section, so the rows that start with it fail in what comes after. A
  // blank line, skipped inside a layout, is refused where a section keyword is due.
  const std::string good = "%background 1\n%data 1 wood\n" + Item(32, 0, 0);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"menu height 0", File(good, kPieces + "%menu 9 640 0\n")},
      {"negative menu number",
       File(good, kPieces + "%menu 1 64 64\n%data 0 -1 10 10\n" + "%menu 1 1 1\n%data 0 0 0 0\n")},
      {"no second menu", File(good, kPieces + "%menu 1 64 64\n%data 0 0 10 10\n")},
      {"menu item short of numbers", File(good, kPieces + "%menu 1 64 64\n%data 0 0 10\n%menu 1 1 1\n%data 0 0 0 0\n")},
      {"no backgrounds", File("%background 0\n")},
      {"layout count 0", File("%background 1\n%data 0 wood\n" + Item(32, 0, 0))},
      {"background without name", File("%background 1\n%data 1\n" + Item(32, 0, 0))},
      {"file ends inside a layout", "%background 1\n%data 1 wood\n%item 32 1 2 3\n"},
      {"empty line for a keyword", File(good, "\n" + kPieces + kMenus)},
      {"other keyword", File(good, "%menu 2\n%data a\n%data b\n" + kMenus)},
      {"piece set missing", File(good, "%koma 2\n%data one\n" + kMenus)},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    BoardDesign design;
    EXPECT_FALSE(Parse(design, c.text)) << c.what;
  }
}

TEST(BoardDesignTest, TellsWhereAParseStopped) {
  const std::string good = "%background 1\n%data 1 wood\n" + Item(32, 0, 0);
  struct Case {
    std::string text;
    int line;
    const char* expected;
  } cases[] = {
      {File(good, kPieces + "# menus\n%menu 9 640 0\n"), 8, "a menu count, width and height of 1 or more"},
      {"%background 1\n%data 1 wood\n%item 32 1 2 3\n", 0, "33 more numbers of \"%item\""},
      {File(good, "%koma 1\n%data\n"), 5, "\"%data\" with a piece-set name"},
  };
  for (const Case& c : cases) {
    BoardDesign design;
    ASSERT_FALSE(Parse(design, c.text));
    EXPECT_EQ(design.failure.line, c.line) << c.expected;
    EXPECT_EQ(design.failure.expected, c.expected);
  }
}

TEST(BoardDesignTest, KeepsWhatWasReadBeforeAFailureAndStartsAfreshOnTheNextParse) {
  BoardDesign design;
  // The text stops before the menus, so the parse fails with one background and one piece set
  // already stored.
  ASSERT_FALSE(Parse(design, "%background 1\n%data 1 wood\n" + Item(32, 0, 0) + "%koma 1\n%data one\n"));
  EXPECT_EQ(design.backgrounds.Count(), 1);
  EXPECT_EQ(design.komaList.Count(), 1);
  // The same object is parsed again: the counts below would be 2 and 3 if the earlier entries
  // stayed.
  ASSERT_TRUE(Parse(design, File("%background 1\n%data 1 plain\n" + Item(32, 0, 0))));
  EXPECT_EQ(design.backgrounds.Count(), 1);
  EXPECT_EQ(design.komaList.Count(), 2);
}

TEST(BoardDesignTest, LoadFailsOnAMissingFile) {
  BoardDesign design;
  EXPECT_FALSE(design.Load("\\nonexistent\\folder\\configP2.dat"));
}

}  // namespace
