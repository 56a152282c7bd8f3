/*
 * Judges text drawing by the ink it leaves, since exact glyph shapes depend on the fonts. The
 * drawing cases start from a white 24-bit image, draw into a rectangle, and then measure the box
 * around the ink or count pixels that are not white. Width fitting is also checked directly on the
 * font it chooses, and the last test follows face names to the installed families.
 */
#include "view/dib_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>
#include <vector>

#include "platform/qt/font_faces.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "view_test_support.h"

namespace {

// The rows and columns that hold ink (pixels other than white).
DibRect Ink(const CDib& image) {
  // The limits start outside the image, so the first ink pixel sets all four. If right is still -1
  // at the end there was no ink, and an empty rectangle is returned.
  int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Pixel(x, y) == 0xFFFFFF) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? DibRect{} : DibRect{left, top, right - left + 1, bottom - top + 1};
}

CDib White(int width, int height) {
  CDib image(24);
  image.Create(width, height);
  image.FillRect(0, 0, width, height, 0xFFFFFF);
  return image;
}

TEST(DibTextTest, FittedTextSharesTheHeightAmongItsLines) {
  CDib one = White(200, 80), half = White(200, 80), counted = White(200, 80), given = White(200, 80);
  // The last argument is the number of lines that share the height. With 0 the lines are counted
  // in the text, so counted and given must leave equal amounts of ink.
  DrawFittedText(one, {0, 0, 200, 80}, false, "H", "", false, kTextCenter, 1);
  DrawFittedText(half, {0, 0, 200, 80}, false, "H", "", false, kTextCenter, 2);
  DrawFittedText(counted, {0, 0, 200, 80}, false, "H\nH", "", false, kTextCenter, 0);
  DrawFittedText(given, {0, 0, 200, 80}, false, "H\nH", "", false, kTextCenter, 2);
  ASSERT_FALSE(Ink(one).IsEmpty());
  // Font sizes are whole pixels, so twice the half height may miss the full one by a few.
  EXPECT_NEAR(Ink(half).height * 2, Ink(one).height, 3);
  EXPECT_EQ(PixelsOtherThan(counted, {0, 0, 200, 80}, 0xFFFFFF), PixelsOtherThan(given, {0, 0, 200, 80}, 0xFFFFFF));
  EXPECT_GT(Ink(counted).height, Ink(half).height * 3 / 2);  // two rows of ink
}

TEST(DibTextTest, EachOfFourFittedLinesStandsWholeInTheRectangle) {
  CDib image = White(200, 80);
  DrawFittedText(image, {0, 0, 200, 80}, false, "H\nH\nH\nH", "ＭＳ Ｐ明朝"_sj, false, kTextCenter, 4);
  // The rows of ink come in four bands of one height: no line is cut off.
  std::vector<int> bands;
  bool inInk = false;
  for (int y = 0; y < image.Height(); ++y) {
    const bool ink = PixelsOtherThan(image, {0, y, image.Width(), 1}, 0xFFFFFF) > 0;
    // A white row followed by an inked one starts a new band. An H has ink in each of its rows, so
    // one line makes one band.
    if (ink && !inInk) bands.push_back(0);
    if (ink) ++bands.back();
    inInk = ink;
  }
  ASSERT_EQ(bands.size(), 4u);
  for (int band : bands) EXPECT_EQ(band, bands[0]);
}

TEST(DibTextTest, FitWidthShrinksAWideTextAndSkipsAnEmptyOne) {
  CDib image = White(300, 60);
  // The length is in bytes: ten characters of two bytes in CP932 make 20.
  DrawTextFitWidth(image, "一二三四五六七八九十"_sj, 20, {10, 10, 100, 40}, false, kTextLeft | kTextVCenter);
  const DibRect ink = Ink(image);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.x, 10);
  EXPECT_LE(ink.Right(), 110);
  EXPECT_LT(ink.height, 20);  // ten characters in 100 pixels: about 10 high

  CDib untouched = White(50, 50);
  DrawTextFitWidth(untouched, "", 0, {0, 0, 50, 50}, true, kTextCenter);
  // A negative width and, in the next call, a length of 0 must both draw nothing, even though
  // there is text.
  DrawTextFitWidth(untouched, "AB", 2, {0, 0, -1, 50}, true, kTextCenter);
  DrawTextFitWidth(untouched, "AB", 0, {0, 0, 50, 50}, true, kTextCenter);
  EXPECT_TRUE(Ink(untouched).IsEmpty());
}

// A name plate of the small window layout cut the computer's name at both
// ends: the width ratio alone left the text a few pixels too wide.
TEST(DibTextTest, FitWidthTextIsNeverWiderThanItsRectangle) {
  const std::string name = "翠嶺将棋(よちよち)"_sj;
  const QString shown = ToQt(name);
  // Many sizes are tried because rounding to a whole font size can fail at one width and succeed
  // at the next.
  for (int height = 12; height <= 28; height += 2) {
    for (int width = 40; width <= 200; width += 3) {
      const QFont font = FitWidthFont(name, width, height, false);
      // The width is measured with the chosen font itself, as a ratio worked out from another size
      // does not scale exactly.
      EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), width) << width << " x " << height;
      EXPECT_LE(QFontMetrics(font).height(), height) << width << " x " << height;
    }
  }
}

TEST(FontFacesTest, EverySpellingReachesItsIpaFont) {
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {
      {"ＭＳゴシック"_sj, "IPAGothic"},
      {"ＭＳ ゴシック"_sj, "IPAGothic"},
      {"MS Gothic", "IPAGothic"},
      {"ms gothic", "IPAGothic"},
      {"ＭＳＰゴシック"_sj, "IPAPGothic"},
      {"ＭＳ Ｐゴシック"_sj, "IPAPGothic"},
      {"MS PGothic", "IPAPGothic"},
      {"ＭＳ明朝"_sj, "IPAMincho"},
      {"ＭＳ　明朝"_sj, "IPAMincho"},
      {"MS Mincho", "IPAMincho"},
      {"ＭＳＰ明朝"_sj, "IPAPMincho"},
      {"MS PMincho", "IPAPMincho"},
      {"", "IPAPGothic"},
      {"Unknown Face", "IPAPGothic"},
  };
  // Spacing, letter case and full-width or Latin spelling must not matter, and an unknown name
  // falls back to the proportional Gothic.
  for (const Case& c : cases) EXPECT_STREQ(FontFamilyForFace(c.face), c.family) << c.face;
  const QFont font = FontForFace("ＭＳ明朝"_sj, 20, true);
  EXPECT_EQ(font.pixelSize(), 20);
  // Bold asks for the Black weight, which is heavier than Qt's Bold.
  EXPECT_EQ(font.weight(), QFont::Black);
}

}  // namespace
