// The artwork the build draws agrees with its design file: every picture a
// layout names loads at every depth, every layout's parts lie inside the
// background's contents without overlapping, and the cells fit.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/board_design.h"
#include "view/dib.h"
#include "view/shogi_view_base.h"
#include "view_test_support.h"

namespace {

using L = DesignLayout;

// Loads the design file anew for each test. A fatal failure in SetUp keeps the test body from
// running on an empty design.
class ArtworkTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(design_.Load(ArtworkFolder() + "data\\configP2.dat")); }

  // Builds the file name from one or two numbers and loads the picture. A format with a single
  // placeholder ignores the second number. A failed load is recorded but doesn't stop the test, so
  // the caller still gets a CDib back.
  CDib Picture(const char* format, int a, int b, int depth = 24) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    CDib dib(depth);
    EXPECT_EQ(dib.Load(ArtworkFolder() + name), 1) << name;
    return dib;
  }

  BoardDesign design_;
};

// Rectangles that merely touch don't overlap, because the comparisons are strict: one from 0 to 10
// and another starting at 10 give 10 < 10, which is false.
bool Overlap(const DibRect& a, const DibRect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

TEST_F(ArtworkTest, TheDesignFileNamesTwoDesignsTwoPieceSetsAndTheMenu) {
  EXPECT_EQ(design_.backgrounds.Count(), 2);
  EXPECT_EQ(design_.komaList.Count(), 2);
  ASSERT_EQ(design_.menu.Count(), 11);
  for (const char* name : {"bitmaps\\bpp24\\mm%02dp2.bmp"}) {
    // The two numbers give mm00p2.bmp and mm01p2.bmp, and both must match the size in the design
    // file, as the item rectangles apply to either picture.
    for (int lit = 0; lit < 2; ++lit) {
      const CDib menu = Picture(name, lit, 0);
      EXPECT_EQ(menu.Width(), design_.menu.width);
      EXPECT_EQ(menu.Height(), design_.menu.height);
    }
  }
  for (const DesignMenuItem& item : design_.menu.items) {
    EXPECT_LT(item.left, item.right);
    EXPECT_LT(item.top, item.bottom);
    EXPECT_LE(item.right, design_.menu.width);
    EXPECT_LE(item.bottom, design_.menu.height);
  }
  for (std::size_t i = 0; i < design_.menu.items.size(); ++i) {
    // Starting after i checks each pair once and never an item against itself.
    for (std::size_t j = i + 1; j < design_.menu.items.size(); ++j) {
      const DesignMenuItem& a = design_.menu.items[i];
      const DesignMenuItem& b = design_.menu.items[j];
      // Menu items store their edges while Overlap wants a position and a size, so widths and
      // heights are worked out here.
      EXPECT_FALSE(Overlap({a.left, a.top, a.right - a.left, a.bottom - a.top},
                           {b.left, b.top, b.right - b.left, b.bottom - b.top}))
          << i << " " << j;
    }
  }
}

TEST_F(ArtworkTest, LayoutsKeepTheirPartsInsideThePlainEdgeAndApart) {
  for (const DesignBackground& background : design_.backgrounds.backgrounds) {
    // The first layout of each background has to be the one for 32-pixel pieces. It is also the
    // one left out of the least-size check below.
    EXPECT_EQ(background.layouts[0][L::kPieceSize], 32);
    for (const DesignLayout& l : background.layouts) {
      const int a = l[L::kPieceSize];
      // For a piece size of 32 this gives 12.
      const int s = a / 2 - 4;  // the coordinates' size, on every side of the board for both orientations
      // The rectangle grows by s + 3 on each side of the squares. With s = 12 it starts 15 pixels
      // before them and is 30 pixels wider and higher than the nine squares.
      const DibRect board{l[L::kBoardX] - s - 3, l[L::kBoardY] - s - 3, 9 * l[L::kSquareWidth] + 2 * s + 6,
                          9 * l[L::kSquareHeight] + 2 * s + 6};
      // The order fixes the part numbers in the failure texts, from 0 for the board to 8 for the
      // comment window.
      const DibRect parts[] = {
          board,
          {l[L::kLowerHandX], l[L::kLowerHandY], l[L::kHandWidth], l[L::kHandHeight]},
          {l[L::kUpperHandX], l[L::kUpperHandY], l[L::kHandWidth], l[L::kHandHeight]},
          {l[L::kLowerClockX], l[L::kLowerClockY], l[L::kClockWidth] + 4, l[L::kClockHeight]},
          {l[L::kUpperClockX], l[L::kUpperClockY], l[L::kClockWidth] + 4, l[L::kClockHeight]},
          {l[L::kLowerNameX], l[L::kLowerNameY], l[L::kNameWidth], l[L::kNameHeight]},
          {l[L::kUpperNameX], l[L::kUpperNameY], l[L::kNameWidth], l[L::kNameHeight]},
          {l[L::kMoveListX], l[L::kMoveListY], l[L::kSideWindowWidth], l[L::kSideWindowHeight]},
          // the comment window: at sente's stand's x and gote's stand's y
          {l[L::kLowerHandX], l[L::kUpperHandY], l[L::kSideWindowWidth], l[L::kSideWindowHeight]},
      };
      // The piece size is part of the file name, so size 32 loads bg3200.bmp.
      const CDib bg = Picture("bitmaps\\bpp24\\bg%02d%02d.bmp", a, 0);
      EXPECT_EQ(bg.Width(), l[L::kPictureWidth]);
      EXPECT_EQ(bg.Height(), l[L::kPictureHeight]);
      // Leaves out the 32-pixel plain edge on all four sides, which takes 64 from each dimension.
      const DibRect inner{32, 32, bg.Width() - 64, bg.Height() - 64};
      for (std::size_t i = 0; i < std::size(parts); ++i) {
        const DibRect& p = parts[i];
        EXPECT_TRUE(p.x >= inner.x && p.y >= inner.y && p.Right() <= inner.Right() && p.Bottom() <= inner.Bottom())
            << "size " << a << " part " << i;
        for (std::size_t j = i + 1; j < std::size(parts); ++j) {
          EXPECT_FALSE(Overlap(p, parts[j])) << "size " << a << " parts " << i << " " << j;
        }
      }
      // The least client size holds everything but the plain edge.
      if (&l != &background.layouts[0]) {
        // The client may be smaller than the picture by at most 40 pixels a side: a picture 640
        // wide needs a least width of 560 or more.
        EXPECT_GE(l[L::kLeastWidth], bg.Width() - 2 * 40);
        EXPECT_GE(l[L::kLeastHeight], bg.Height() - 2 * 40);
      }
    }
  }
}

TEST_F(ArtworkTest, BackgroundsHaveAPlainEdgeAndPiecePicturesTheirCells) {
  // One set of layouts supplies the piece sizes, and the pictures of each design and each piece
  // set are checked at those sizes.
  for (const DesignLayout& l : design_.backgrounds.backgrounds[0].layouts) {
    const int a = l[L::kPieceSize];
    for (int d = 0; d < design_.backgrounds.Count(); ++d) {
      const CDib bg = Picture("bitmaps\\bpp24\\bg%02d%02d.bmp", a, d);
      // The corner pixel stands for the edge colour. The four strips below are 32 pixels deep and
      // may hold no other colour.
      const uint32_t edge = bg.Pixel(0, 0);
      EXPECT_EQ(PixelsOtherThan(bg, {0, 0, bg.Width(), 32}, edge), 0);
      EXPECT_EQ(PixelsOtherThan(bg, {0, bg.Height() - 32, bg.Width(), 32}, edge), 0);
      EXPECT_EQ(PixelsOtherThan(bg, {0, 0, 32, bg.Height()}, edge), 0);
      EXPECT_EQ(PixelsOtherThan(bg, {bg.Width() - 32, 0, 32, bg.Height()}, edge), 0);
    }
    for (int k = 0; k < design_.komaList.Count(); ++k) {
      const CDib km = Picture("bitmaps\\bpp24\\km%02d%02d.bmp", a, k);
      // The picture is a grid of 16 columns and 2 rows of square cells. These checks are fatal
      // because the reads below compute positions from that grid.
      ASSERT_EQ(km.Width(), 16 * a);
      ASSERT_EQ(km.Height(), 2 * a);
      const uint32_t key = km.ColourKey();
      // None of the pixels may have the key colour, so the count of other pixels must equal the
      // whole cell, 1024 for size 32.
      EXPECT_EQ(PixelsOtherThan(km, {0, 0, a, a}, key), a * a) << "cell (0, 0) is opaque";
      // Starts at 1 because column 0 holds no ordinary piece: its upper cell was just required to
      // be opaque up to the border.
      for (int type = 1; type < 16; ++type) {
        for (int row = 0; row < 2; ++row) {
          // The key all round each piece, and the piece itself opaque at its centre.
          EXPECT_EQ(PixelsOtherThan(km, {type * a, row * a, a, 1}, key), 0);
          EXPECT_EQ(PixelsOtherThan(km, {type * a, row * a, 1, a}, key), 0);
          EXPECT_NE(km.Pixel(type * a + a / 2, row * a + a / 2), key);
        }
      }
    }
    const CDib acc = Picture("bitmaps\\acc%02d.bmp", a, 0);
    // The picture has three rows of equal height. The widths below must each hold what a row
    // needs: five labels, thirteen small digits with a marker, or twelve large digits.
    EXPECT_EQ(acc.Height(), 3 * l[L::kClockRowHeight]);
    EXPECT_GE(acc.Width(), 5 * l[L::kClockLabelWidth]);
    EXPECT_GE(acc.Width(), 13 * l[L::kSmallDigitWidth] + l[L::kMarkerWidth]);
    EXPECT_GE(acc.Width(), 12 * l[L::kLargeDigitWidth]);
    // The clock window has to take a label, a marker and seven large digits side by side.
    EXPECT_GE(l[L::kClockWidth], l[L::kClockLabelWidth] + l[L::kMarkerWidth] + 7 * l[L::kLargeDigitWidth]);
  }
}

TEST_F(ArtworkTest, EveryPictureLoadsAtEveryDepthPath) {
  for (int depth : {16, 24, 32}) {
    // The depth is fixed when the view is made, so each depth gets its own view, and the renderer
    // is set up before any bitmaps are loaded.
    CShogiViewBase view(design_, ArtworkFolder(), {depth, false});
    ASSERT_EQ(view.InitRenderer(0, 0), 1) << depth;
    for (const DesignLayout& l : design_.backgrounds.backgrounds[0].layouts) {
      for (int d = 0; d < design_.backgrounds.Count(); ++d) {
        for (int k = 0; k < design_.komaList.Count(); ++k) {
          // One view loads all the combinations in turn, so this also covers replacing pictures
          // that are already loaded with ones of another size.
          EXPECT_EQ(view.LoadBitmaps(l[L::kPieceSize], d, k), 1) << depth << " " << l[L::kPieceSize];
          // The loaded background must have the view's depth, whichever picture file it came from.
          EXPECT_EQ(view.BackgroundPicture().BitsPerPixel(), depth);
          EXPECT_EQ(view.PieceSize(), l[L::kPieceSize]);
        }
      }
    }
  }
}

}  // namespace
