// The pictures on an 8-bit display: the board and the picture dialogs read
// the 8-bit folder, merge their colours into one palette and show the same
// colours as a deep display does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/board_design.h"
#include "app/date_code.h"
#include "dialog_test_support.h"
#include "record/kyokumen.h"
#include "tests/record/temp_folder.h"
#include "tools/devkit/sfen.h"
#include "view/bmp_file.h"
#include "view/certificate_dlg.h"
#include "view/joseki_dojo_dlg.h"
#include "view/joseki_panel_static.h"
#include "view/shogi_view_base.h"
#include "view_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 6;  // per channel: 0, 51, ..., 255
constexpr int kStep = 255 / (kLevels - 1);

int Level(uint32_t rgb, int shift) { return (static_cast<int>(rgb >> shift & 0xFF) + kStep / 2) / kStep; }

// The picture with every colour rounded to a 6 x 6 x 6 cube: 216 colours,
// few enough for the palette, at 8 bits with the cube as its table.
CDib Rounded(const CDib& source, int depth) {
  CDib rounded(depth);
  rounded.Create(source.Width(), source.Height());
  ColourTable cube{};
  for (int i = 0; i < kLevels * kLevels * kLevels; ++i) {
    const auto value = [i](int place) { return static_cast<uint8_t>(i / place % kLevels * kStep); };
    cube[i] = {value(1), value(kLevels), value(kLevels * kLevels), 0};
  }
  rounded.SetColours(cube);
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      const uint32_t rgb = source.RgbOf(source.Pixel(x, y));
      const int r = Level(rgb, 16), g = Level(rgb, 8), b = Level(rgb, 0);
      rounded.SetPixel(x, y,
                       depth == 8 ? static_cast<uint32_t>((r * kLevels + g) * kLevels + b)
                                  : rounded.ValueOf(r * kStep, g * kStep, b * kStep));
    }
  }
  return rounded;
}

// The program's artwork rounded, written at 8 bits into one install folder
// and at 24 bits into another: the same pictures for both displays.
class EightBitDisplayTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = std::make_unique<TempFolder>("eight_bit_display");
    for (const std::string& name : Pictures()) {
      CDib source(24);
      ASSERT_TRUE(source.Load(ArtworkFolder() + name)) << name;
      for (int depth : {8, 24}) ASSERT_TRUE(Write(Rounded(source, depth), depth, name)) << name;
    }
  }

  static void TearDownTestSuite() { root_.reset(); }

  static fs::path Root() { return root_->Native(""); }
  // The install folder of the pictures of one depth.
  static std::string Install(int depth) { return SystemFolder(Root() / ("bpp" + std::to_string(depth))); }

  // Both designs and piece sets at every size, and the dialogs' pictures.
  static std::vector<std::string> Pictures() {
    std::vector<std::string> names = {"bitmaps\\bpp24\\ct02.bmp", "bitmaps\\bpp24\\js100a.bmp",
                                      "bitmaps\\bpp24\\js100b.bmp"};
    for (const char* size : {"32", "40", "48", "64", "80"}) {
      names.push_back(std::string("bitmaps\\acc") + size + ".bmp");
      for (const char* kind : {"bg", "km"}) {
        for (const char* number : {"00", "01"})
          names.push_back(std::string("bitmaps\\bpp24\\") + kind + size + number + ".bmp");
      }
    }
    return names;
  }

  // Writes a picture of the artwork at its place in the install of the depth.
  static bool Write(const CDib& picture, int depth, std::string name) {
    if (depth == 8 && name.find("bpp24") != std::string::npos) name.replace(name.find("bpp24"), 5, "bpp08");
    for (char& c : name) c = c == '\\' ? '/' : c;
    const fs::path path = Root() / ("bpp" + std::to_string(depth)) / name;
    fs::create_directories(path.parent_path());
    return WriteBmp(picture, path.string());
  }

  // The pixels of a rectangle of one image whose colours differ from those
  // of the same rectangle of the other, or of one at (bx, by).
  static int ColoursThatDiffer(const CDib& a, const CDib& b, const DibRect& r) {
    return ColoursThatDiffer(a, b, r, r.x, r.y);
  }
  static int ColoursThatDiffer(const CDib& a, const CDib& b, const DibRect& r, int bx, int by) {
    int count = 0;
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        count += a.RgbOf(a.Pixel(r.x + x, r.y + y)) != b.RgbOf(b.Pixel(bx + x, by + y));
      }
    }
    return count;
  }

  // The static colours of a palette display stay at both ends of the table.
  static void ExpectStaticColours(const ColourTable& table) {
    EXPECT_EQ(table[0], (RgbQuad{0, 0, 0, 0}));
    EXPECT_EQ(table[7], (RgbQuad{192, 192, 192, 0}));
    EXPECT_EQ(table[255], (RgbQuad{255, 255, 255, 0}));
  }

  static std::unique_ptr<TempFolder> root_;
};

std::unique_ptr<TempFolder> EightBitDisplayTest::root_;

TEST_F(EightBitDisplayTest, TheBoardShowsTheColoursOfADeepDisplayThroughOnePalette) {
  BoardDesign design;
  ASSERT_TRUE(design.Load(ArtworkFolder() + "data\\configP2.dat"));
  CShogiViewBase palette(design, Install(8), {8, true});
  CShogiViewBase deep(design, Install(24), {24, false});
  Kyokumen position;
  ASSERT_TRUE(devkit::ParseSfen("lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPP1/1B5R1/LNSGKGSNL b Pl 1", position));
  const auto compare = [&](const char* when) {
    const CDib& shown = palette.WorkImage();
    EXPECT_EQ(shown.BitsPerPixel(), 8) << when;
    EXPECT_EQ(shown.Colours(), palette.PaletteTable()) << when;
    ExpectStaticColours(palette.PaletteTable());
    EXPECT_EQ(ColoursThatDiffer(shown, deep.WorkImage(), palette.BoardRect()), 0) << when;
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(ColoursThatDiffer(shown, deep.WorkImage(), palette.HandRect(side, 0)), 0) << when << side;
      EXPECT_EQ(ColoursThatDiffer(shown, deep.WorkImage(), palette.ClockRect(side)), 0) << when << side;
    }
  };
  for (CShogiViewBase* view : {&palette, &deep}) {
    ASSERT_EQ(view->InitRenderer(0, 0), 1);
    ASSERT_EQ(view->ResizeBoard(640, 480), 1);
    view->SetPosition(position);
  }
  compare("design 0");
  // Another design and piece set take the palette over.
  for (CShogiViewBase* view : {&palette, &deep}) {
    ASSERT_EQ(view->ChangeDesign(1, 1), 1);
    view->SetPosition(position);
  }
  compare("design 1");
}

TEST_F(EightBitDisplayTest, ADarkenedSquareBlacksOutEveryOtherPixel) {
  BoardDesign design;
  ASSERT_TRUE(design.Load(ArtworkFolder() + "data\\configP2.dat"));
  CShogiViewBase view(design, Install(8), {8, true});
  ASSERT_EQ(view.InitRenderer(0, 0), 1);
  ASSERT_EQ(view.ResizeBoard(640, 480), 1);
  const DibRect square = view.SquareRect(4, 4);
  std::vector<uint32_t> before;
  for (int y = square.y; y < square.Bottom(); ++y) {
    for (int x = square.x; x < square.Right(); ++x) before.push_back(view.WorkImage().Pixel(x, y));
  }
  view.DrawSquare(4, 4, 1);
  // One phase of the checkerboard is entry 0, the other as it was.
  const auto darkenedInPhase = [&](int phase) {
    std::size_t i = 0;
    for (int y = square.y; y < square.Bottom(); ++y) {
      for (int x = square.x; x < square.Right(); ++x, ++i) {
        const uint32_t want = (x + y) % 2 == phase ? 0 : before[i];
        if (view.WorkImage().Pixel(x, y) != want) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(darkenedInPhase(0) || darkenedInPhase(1));
}

TEST_F(EightBitDisplayTest, ACertificateReadsOnlyTheEightBitFolderAndShowsItsColours) {
  CCertificateDlg dialog(nullptr, Install(8), {8, true});
  dialog.index = 23;  // ct02
  dialog.dateCode = DateCode({2002, 3, 5});
  dialog.OnInitDialog();
  ASSERT_NE(dialog.Picture().Picture(), nullptr);
  dialog.Picture().grab();
  const CDib& drawn = *dialog.Picture().Image();
  EXPECT_EQ(drawn.BitsPerPixel(), 8);
  EXPECT_EQ(drawn.Colours(), dialog.Picture().PaletteTable());
  ExpectStaticColours(drawn.Colours());
  CDib reference(24);
  ASSERT_TRUE(reference.Load(Install(24) + "bitmaps\\bpp24\\ct02.bmp"));
  // The picture above and left of the texts, and the number in dark red.
  EXPECT_EQ(ColoursThatDiffer(drawn, reference, {0, 0, drawn.Width(), 24}), 0);
  EXPECT_EQ(ColoursThatDiffer(drawn, reference, {0, 24, 16, 120}), 0);
  EXPECT_GT(PixelsOtherThan(drawn, {160, 24, 84, 12}, drawn.ValueOf(128, 0, 0)), 0);
  EXPECT_LT(PixelsOtherThan(drawn, {160, 24, 84, 12}, drawn.ValueOf(128, 0, 0)), 84 * 12);

  CCertificateDlg deepOnly(nullptr, Install(24), {8, true});
  EXPECT_EQ(MessagesOnOpening(deepOnly).size(), 1u);
  EXPECT_EQ(deepOnly.Picture().Picture(), nullptr);
}

TEST_F(EightBitDisplayTest, ThePanelBoardShowsItsPictureAndTilesInTheStaticGreyAndWhite) {
  JosekiDojoRecord record;
  record.strategy = 1;
  record.timeMode = 0;
  record.lessons.titles.assign(kJosekiLessonCount, "x");
  record.panelState[1][0][0][0] = 1;
  record.panelState[1][0][5][0] = 2;
  CJosekiDojoDlg dialog(nullptr, Install(8), {8, true});
  dialog.caption = "x";
  dialog.record = &record;
  dialog.OnInitDialog();
  dialog.Board().grab();
  const CDib& drawn = *dialog.Board().Image();
  EXPECT_EQ(drawn.BitsPerPixel(), 8);
  ExpectStaticColours(drawn.Colours());
  CDib reference(24);
  ASSERT_TRUE(reference.Load(Install(24) + "bitmaps\\bpp24\\js100a.bmp"));
  EXPECT_EQ(ColoursThatDiffer(drawn, reference, {0, 0, 80, 90}), 0);
  EXPECT_EQ(ColoursThatDiffer(drawn, reference, {80, 90, 80, 90}, 320 + 80, 90), 0);
  // Panel 1 is covered: face entry 7, light entry 255.
  EXPECT_EQ(drawn.Pixel(85, 5), 7u);
  EXPECT_EQ(drawn.Pixel(90, 0), 255u);

  for (int p = 0; p < kJosekiPanels; ++p) record.panelState[1][0][p][0] = 3;
  CJosekiDojoDlg mastered(nullptr, Install(8), {8, true});
  mastered.caption = "x";
  mastered.record = &record;
  mastered.OnInitDialog();
  mastered.Board().grab();
  ASSERT_TRUE(reference.Load(Install(24) + "bitmaps\\bpp24\\js100b.bmp"));
  EXPECT_EQ(ColoursThatDiffer(*mastered.Board().Image(), reference, {0, 0, 320, 360}), 0);

  CJosekiDojoDlg deepOnly(nullptr, Install(24), {8, true});
  deepOnly.record = &record;
  EXPECT_EQ(MessagesOnOpening(deepOnly).size(), 1u);
}

}  // namespace
