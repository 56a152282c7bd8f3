// The training courses' pictures the build draws: the joseki dojo's boards,
// the certificates with their plain text rectangles, and the icons.
#include <gtest/gtest.h>

#include <cstdio>

#include "view/dib.h"
#include "view_test_support.h"

namespace {

// Reports a failed load without ending the test: gtest's fatal assertions need a function
// returning void, and this one returns the picture.
CDib Load(const std::string& name) {
  CDib dib(24);
  EXPECT_EQ(dib.Load(ArtworkFolder() + name), 1) << name;
  return dib;
}

// Three digits of 0 or 1 make eight boards, js000 to js111, each with an "a" file of three states
// and a "b" file of the mastered picture. The width of 960 is three boards of 320.
TEST(TrainingArtworkTest, EveryJosekiBoardHasThreeStatesSideBySideOrOneMasteredPicture) {
  for (int s = 0; s < 2; ++s) {
    for (int t = 0; t < 2; ++t) {
      for (int p = 0; p < 2; ++p) {
        char name[48];
        std::snprintf(name, sizeof name, "bitmaps\\bpp24\\js%d%d%da.bmp", s, t, p);
        const CDib states = Load(name);
        // The samples at x 5, 325 and 645 are the same spot of each board, 320 pixels apart, near
        // the bottom edge.
        EXPECT_EQ(states.Width(), 960);
        EXPECT_EQ(states.Height(), 360);
        // Each state's board is its own picture.
        EXPECT_NE(states.Pixel(5, 350), states.Pixel(325, 350)) << name;
        EXPECT_NE(states.Pixel(325, 350), states.Pixel(645, 350)) << name;
        std::snprintf(name, sizeof name, "bitmaps\\bpp24\\js%d%d%db.bmp", s, t, p);
        const CDib mastered = Load(name);
        EXPECT_EQ(mastered.Width(), 320);
        EXPECT_EQ(mastered.Height(), 360);
      }
    }
  }
}

TEST(TrainingArtworkTest, CertificatesKeepTheirFourTextRectanglesPlain) {
  // Given as x, y, width and height. Their outer edges set the least size tested below: 16 + 228 =
  // 244 across and 144 + 14 = 158 down.
  const DibRect texts[4] = {{160, 24, 84, 12}, {16, 36, 228, 20}, {16, 64, 228, 72}, {32, 144, 212, 14}};
  uint32_t papers[3] = {};
  for (int n = 0; n < 3; ++n) {
    char name[48];
    std::snprintf(name, sizeof name, "bitmaps\\bpp24\\ct%02d.bmp", n);
    const CDib picture = Load(name);
    EXPECT_GE(picture.Width(), 244);
    EXPECT_GE(picture.Height(), 158);
    // The paper colour is read from the corner of the third rectangle, and all four must match it
    // throughout.
    papers[n] = picture.Pixel(16, 64);
    for (const DibRect& r : texts) EXPECT_EQ(PixelsOtherThan(picture, r, papers[n]), 0) << name << " " << r.x;
    // The strip above the first rectangle, rows 0 to 23, must hold something besides paper.
    EXPECT_GT(PixelsOtherThan(picture, {0, 0, picture.Width(), 24}, papers[n]), 0) << name;  // its frame
  }
  // Fails when all three papers are the same colour; two of them may match.
  EXPECT_FALSE(papers[0] == papers[1] && papers[1] == papers[2]);
}

TEST(TrainingArtworkTest, TheEarnedAndNotEarnedIconsDiffer) {
  const CDib earned = Load("bitmaps\\icon150.bmp"), grey = Load("bitmaps\\icon149.bmp");
  EXPECT_EQ(earned.Width(), 32);
  EXPECT_EQ(grey.Height(), 32);
  EXPECT_GT(PixelsOtherThan(earned, {0, 0, 32, 32}, grey.Pixel(16, 16)), 0);
  EXPECT_NE(earned.Pixel(21, 19), grey.Pixel(21, 19));  // the seal
}

}  // namespace
