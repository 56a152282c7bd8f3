/*
 * Drives a picture control through a subclass that fills itself with a known colour and counts its
 * renderings. The first paint creates the image and renders into it, and later paints show that
 * image again. Each test passes its own display mode, so the result does not depend on the real
 * screen.
 */
#include "view/dib_static.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

class SolidPicture : public CDibStatic {
 public:
  using CDibStatic::CDibStatic;
  int renders = 0;

 protected:
  void RenderImage(CDib& image) override {
    ++renders;
    image.FillRect(0, 0, image.Width(), image.Height(), image.ValueOf(200, 100, 52));
    // The single white pixel marks the top left, so a picture painted upside down would be
    // noticed.
    image.FillRect(0, 0, 1, 1, image.ValueOf(255, 255, 255));
  }
};

TEST(DibStaticTest, DrawsItsPictureOnceAtTheDisplayDepthAndPaintsItEveryTime) {
  SolidPicture picture(nullptr, {16, false});
  picture.resize(40, 30);
  const QImage first = picture.grab().toImage();
  const QImage second = picture.grab().toImage();
  EXPECT_EQ(picture.renders, 1);
  ASSERT_NE(picture.Image(), nullptr);
  EXPECT_EQ(picture.Image()->Width(), 40);
  EXPECT_EQ(picture.Image()->Height(), 30);
  EXPECT_EQ(picture.Image()->BitsPerPixel(), 16);
  EXPECT_FALSE(picture.Image()->OwnsBits());  // drawn over the control's own pixel section
  for (const QImage& shot : {first, second}) {
    // Five bits keep multiples of 8: 100 becomes 96 (0x60), 52 becomes 48 (0x30), and 200 stays
    // 0xC8.
    EXPECT_EQ(shot.pixel(20, 15) & 0xFFFFFF, 0xC86030u);  // 200, 100, 52 at 5 bits a channel
    EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, 0xF8F8F8u);
  }
}

TEST(DibStaticTest, PaletteDisplaysTakeTheStaticColours) {
  SolidPicture picture(nullptr, {8, true});
  ASSERT_TRUE(picture.DetectDisplay());
  picture.CreateDib(4, 4);
  // The quads store blue first, so this entry is red 166, green 202, blue 240.
  EXPECT_EQ(picture.PaletteTable()[9], (RgbQuad{240, 202, 166, 0}));
  EXPECT_EQ(picture.PaletteTable()[246], (RgbQuad{240, 251, 255, 0}));
  EXPECT_EQ(picture.Image()->Colours(), picture.PaletteTable());
}

TEST(DibStaticTest, DetectDisplayTellsTheUsableModes) {
  struct Case {
    DisplayMode mode;
    // Among these modes, 8 bits need a palette, 24 bits are refused with one, and 15 bits are
    // refused.
    bool usable;
  } cases[] = {{{8, true}, true},   {{8, false}, false}, {{16, false}, true},
               {{24, true}, false}, {{32, false}, true}, {{15, false}, false}};
  for (const Case& c : cases) {
    SolidPicture picture(nullptr, c.mode);
    EXPECT_EQ(picture.DetectDisplay(), c.usable) << c.mode.bitsPerPixel << " " << c.mode.hasPalette;
  }
}

}  // namespace
