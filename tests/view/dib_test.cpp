/*
 * Checks how images are stored, read, written, copied, darkened and fitted to a shared palette,
 * using small pictures with known values. Pixel gives the raw value at the image's depth, while
 * RgbOf turns it into a colour, so 8-bit cases compare through the latter. File cases compare with
 * the table kFiveByThree, and damaged files are made by spoiling the bytes of a good one. A new
 * image is 16 pixels wide, so finding that width after a refused read shows that the image was
 * left as it was.
 */
#include "view/dib.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "view/bmp_file.h"

namespace {

const std::string kFixtures = VIEW_FIXTURES;

// The pixels of fixtures/five_by_three.ppm as 0xRRGGBB, top row first.
const uint32_t kFiveByThree[3][5] = {
    {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000},
    {0xC86432, 0x0A141E, 0xFF00FF, 0x808080, 0x074DB1},
    {0x010203, 0xFAF9F8, 0x4000C0, 0x00C040, 0x5A5A09},
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int ReadBytes(CDib& dib, const std::string& bytes) {
  std::istringstream in(bytes);
  return dib.Read(in);
}

// Keeps the upper five bits of each channel, red highest. For 0xC86432 that is 0x6400 for red,
// 0x0180 for green and 6 for blue, together 0x6586.
uint32_t Rgb555(uint32_t rgb) { return ((rgb >> 16) & 0xF8) << 7 | ((rgb >> 8) & 0xF8) << 2 | (rgb & 0xFF) >> 3; }

// At 24 and 32 bits the value is 0xRRGGBB unchanged, so only 16 bits need converting.
uint32_t ValueAtDepth(uint32_t rgb, int depth) { return depth == 16 ? Rgb555(rgb) : rgb; }

TEST(DibTest, ReadsIndependentWritersFilesAtEveryDepth) {
  for (const char* file : {"netpbm24.bmp", "magick24.bmp", "netpbm8.bmp"}) {
    for (int depth : {16, 24, 32}) {
      CDib dib(depth);
      ASSERT_EQ(dib.Load(kFixtures + "/" + file), 1) << file;
      ASSERT_EQ(dib.Width(), 5);
      ASSERT_EQ(dib.Height(), 3);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
          EXPECT_EQ(dib.Pixel(x, y), ValueAtDepth(kFiveByThree[y][x], depth))
              << file << " " << depth << " " << x << "," << y;
        }
      }
    }
  }
}

TEST(DibTest, EightBitImagesTakeEightBitFilesWithTheirTableOnly) {
  CDib dib(8);
  EXPECT_EQ(dib.Load(kFixtures + "/netpbm24.bmp"), 0);
  EXPECT_EQ(dib.Width(), 16);  // unchanged
  ASSERT_EQ(dib.Load(kFixtures + "/netpbm8.bmp"), 1);
  for (int y = 0; y < 3; ++y) {
    // Index numbers are the writer's own choice, so the colours behind them are compared instead.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.RgbOf(dib.Pixel(x, y)), kFiveByThree[y][x]);
  }
}

// A BMP header and pixels that each case then spoils in one place.
std::string Bmp24(int width, int height) {
  // Rows are padded to a multiple of 4 bytes. Three pixels of 3 bytes take 12, so a 3 x 3 file has
  // 54 + 36 = 90 bytes, and the case that keeps 89 lacks just the last one.
  CDib dib(24);
  dib.Create(width, height);
  dib.FillRect(0, 0, width, height, 0x123456);
  return BmpBytes(dib);
}

// BMP fields are stored low byte first: writing 12 at offset 14 gives the bytes 12, 0, 0, 0.
void Put32(std::string& bytes, int offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

TEST(DibTest, RefusesFilesThatDoNotHoldWhatTheyClaim) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"signature", "BX" + Bmp24(2, 2).substr(2)},
      {"short header", Bmp24(2, 2).substr(0, 40)},
      {"pixels short of the rows", Bmp24(3, 3).substr(0, 54 + 12 * 3 - 1)},
      {"run-length compressed", FileBytes(kFixtures + "/magick_rle8.bmp")},
      {"height 0",
       [] {
         auto b = Bmp24(2, 2);
         Put32(b, 22, 0);
         return b;
       }()},
      {"top-down rows",
       [] {
         auto b = Bmp24(2, 2);
         // A negative height is how the format announces rows stored from the top; the cast writes
         // it as 0xFFFFFFFE.
         Put32(b, 22, static_cast<uint32_t>(-2));
         return b;
       }()},
      {"absurd width",
       [] {
         auto b = Bmp24(2, 2);
         // A row of 2^30 pixels at 3 bytes is 3 x 2^30 bytes, more than a signed 32-bit size can
         // hold, so the width must be refused before it is used in such a product.
         Put32(b, 18, 1u << 30);
         return b;
       }()},
      {"depth 4",
       [] {
         auto b = Bmp24(2, 2);
         // The depth field has two bytes, and the upper one is already 0, so changing the lower
         // one is enough.
         b[28] = 4;
         return b;
       }()},
      {"header shorter than 40",
       [] {
         auto b = Bmp24(2, 2);
         Put32(b, 14, 12);
         return b;
       }()},
      {"pixel offset past the end",
       [] {
         auto b = Bmp24(2, 2);
         // The whole file is only 54 + 2 x 8 = 70 bytes long.
         Put32(b, 10, 5000);
         return b;
       }()},
  };
  for (const Case& c : cases) {
    // A new image for each case keeps one wrongly accepted file from affecting the next check.
    CDib dib(24);
    EXPECT_EQ(ReadBytes(dib, c.bytes), 0) << c.what;
    EXPECT_EQ(dib.Width(), 16) << c.what;
  }
}

TEST(DibTest, ReadsTheColourTableAfterALongerHeader) {
  CDib source(8);
  source.Create(2, 1);
  ColourTable table = source.Colours();
  table[1] = {10, 20, 30, 0};
  source.SetColours(table);
  source.SetPixel(1, 0, 1);
  std::string bytes = BmpBytes(source);
  // A 56-byte header: 16 more bytes after the 40, before the table.
  Put32(bytes, 14, 56);
  // The filler goes between the 40-byte header and the table. It is not zero, so a reader that
  // assumed the table starts at 54 would find 0x7F7F7F for entry 1.
  bytes.insert(54, std::string(16, '\x7F'));
  // The pixels move too: 14 + 56 bytes of headers and 256 entries of 4 bytes put them at 1094.
  Put32(bytes, 10, 54 + 16 + 1024);
  CDib dib(24);
  ASSERT_EQ(ReadBytes(dib, bytes), 1);
  // The entry is blue 10, green 20, red 30, which reads as 0x1E140A.
  EXPECT_EQ(dib.Pixel(1, 0), 0x1E140Au);
}

TEST(DibTest, OwnFilesReadBackByNetpbm) {
  for (int depth : {8, 24}) {
    CDib dib(24);
    ASSERT_EQ(dib.Load(kFixtures + "/netpbm24.bmp"), 1);
    CDib written(depth);
    if (depth == 8) {
      ASSERT_EQ(written.Load(kFixtures + "/netpbm8.bmp"), 1);
    } else {
      written = std::move(dib);
    }
    const std::string path = testing::TempDir() + "/own" + std::to_string(depth) + ".bmp";
    ASSERT_TRUE(WriteBmp(written, path));
    // The external netpbm tools must be installed. Their error output is dropped, so if they are
    // missing or refuse the file the text is empty and the check for P3 fails.
    FILE* pipe = popen(("bmptopnm " + path + " 2>/dev/null | pnmtoplainpnm 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
    std::istringstream in(text);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    ASSERT_EQ(magic, "P3") << depth;
    ASSERT_EQ(width, 5);
    ASSERT_EQ(height, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        int r, g, b;
        in >> r >> g >> b;
        EXPECT_EQ(static_cast<uint32_t>(r << 16 | g << 8 | b), kFiveByThree[y][x]) << depth;
      }
    }
  }
}

TEST(DibTest, CopiesClipAgainstBothImages) {
  CDib source(24), target(24);
  source.Create(8, 8);
  for (int y = 0; y < 8; ++y) {
    // Each pixel gets its own value, from 1 to 120, so 0 in the target can only mean that nothing
    // was copied there.
    for (int x = 0; x < 8; ++x) source.SetPixel(x, y, static_cast<uint32_t>(y * 16 + x + 1));
  }
  target.Create(10, 10);
  target.Copy(-3, 2, 6, 4, source, 1, 1);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x < 3 && y >= 2 && y < 6;
      // x = -3 moves the source start 3 columns right: column 4 lands at 0.
      const uint32_t expected = inside ? static_cast<uint32_t>((y - 1) * 16 + (x + 4) + 1) : 0;
      EXPECT_EQ(target.Pixel(x, y), expected) << x << "," << y;
    }
  }
  CDib untouched(24);
  untouched.Create(4, 4);
  untouched.Copy(0, 0, 4, 4, source, -4, 0);  // only 0 columns remain
  untouched.Copy(2, 2, 4, 4, source, 6, 6);   // 2 x 2 from the source's corner
  EXPECT_EQ(untouched.Pixel(0, 0), 0u);
  // The last copied pixel is the source's corner (7, 7), holding 120.
  EXPECT_EQ(untouched.Pixel(3, 3), static_cast<uint32_t>(7 * 16 + 7 + 1));
}

TEST(DibTest, TransparentCopiesSkipTheKeyAtEachDepth) {
  for (int depth : {8, 16, 24, 32}) {
    CDib source(depth), target(depth);
    source.Create(3, 1);
    // The key is an index at 8 bits and full red and blue without green at the other depths.
    const uint32_t key = depth == 8 ? 0xFD : depth == 16 ? 0x7C1F : depth == 24 ? 0xFF00FF : 0x00FF00FF;
    // At 16 bits 0x7C1E differs from the key in the lowest blue bit alone, so a comparison that
    // ignored that bit would wrongly skip the pixel.
    const uint32_t other = depth == 8 ? 0x01 : depth == 16 ? 0x7C1E : 0xFE00FF;  // differs by one bit
    source.SetPixel(0, 0, key);
    source.SetPixel(1, 0, other);
    source.SetPixel(2, 0, key);
    target.Create(3, 1);
    // Filling with 5 tells a skipped pixel from one overwritten with 0.
    target.FillRect(0, 0, 3, 1, 5);
    target.CopyTransparent(0, 0, 3, 1, source, 0, 0, source.ColourKey());
    EXPECT_EQ(target.Pixel(0, 0), 5u) << depth;
    EXPECT_EQ(target.Pixel(1, 0), other) << depth;
    EXPECT_EQ(target.Pixel(2, 0), 5u) << depth;
  }
}

// A 32-bit pixel's top byte is no colour; a 16-bit one widens to 8 bits a
// channel; an 8-bit one is its table's entry.
TEST(DibTest, ImagesForTheScreenAtEachDepth) {
  struct Case {
    int depth;
    uint32_t pixel, rgb;
  } cases[] = {{16, 0x7C1F, 0xF800F8}, {24, 0x80FF41, 0x80FF41}, {32, 0x1180FF41, 0x80FF41}};
  for (const Case& c : cases) {
    CDib dib(c.depth);
    dib.Create(3, 2);
    dib.SetPixel(2, 1, c.pixel);
    const QImage image = dib.ToQImage();
    EXPECT_EQ(image.pixel(2, 1), 0xFF000000u | c.rgb) << c.depth;
    // Untouched pixels are 0 and must come out as opaque black, not transparent.
    EXPECT_EQ(image.pixel(1, 1), 0xFF000000u) << c.depth;
  }
  CDib indexed(8);
  indexed.Create(2, 1);
  indexed.SetPixel(1, 0, indexed.ValueOf(0x12, 0x34, 0x56));
  // The colour of the chosen index is expected and not 0x123456 itself, which the table need not
  // contain.
  EXPECT_EQ(indexed.ToQImage().pixel(1, 0), 0xFF000000u | indexed.RgbOf(indexed.Pixel(1, 0)));
}

// Darkening halves each channel separately, rounding down. At 16 bits 31 becomes 15 in all three,
// giving 0x3DEF; at 24 bits 0x41 becomes 0x20. The top byte of a 32-bit pixel stays as it was.
TEST(DibTest, FillAndDarkenAtEachDepth) {
  struct Case {
    int depth;
    uint32_t fill, darkened;
  } cases[] = {{16, 0x7FFF, 0x3DEF}, {24, 0x80FF41, 0x407F20}, {32, 0x1180FF41, 0x11407F20}};
  for (const Case& c : cases) {
    CDib dib(c.depth);
    dib.Create(4, 3);
    // Columns and rows -1 to 1 are asked for, and only 0 and 1 exist.
    dib.FillRect(-1, -1, 3, 3, c.fill);  // clipped to 2 x 2
    EXPECT_EQ(dib.Pixel(1, 1), c.fill);
    EXPECT_EQ(dib.Pixel(2, 1), 0u);
    dib.Darken(0, 0, 1, 1);
    EXPECT_EQ(dib.Pixel(0, 0), c.darkened) << c.depth;
    EXPECT_EQ(dib.Pixel(1, 0), c.fill) << c.depth;
  }
  // An index cannot be halved like a colour, so 8-bit images are darkened by a chequered pattern:
  // every other pixel is replaced, neighbours differ in both directions, and 8 of the 16 keep
  // their value.
  CDib board(8);
  board.Create(4, 4);
  board.FillRect(0, 0, 4, 4, 9);
  board.Darken(0, 0, 4, 4);
  int kept = 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      kept += board.Pixel(x, y) == 9;
      if (x > 0) {
        EXPECT_NE(board.Pixel(x, y), board.Pixel(x - 1, y));
      }
      if (y > 0) {
        EXPECT_NE(board.Pixel(x, y), board.Pixel(x, y - 1));
      }
    }
  }
  EXPECT_EQ(kept, 8);
}

TEST(DibTest, MergePaletteReusesColoursAndTakesFreeEntriesInOrder) {
  CDib dib(8);
  dib.Create(3, 1);
  ColourTable own = dib.Colours();
  own[5] = {0, 0, 200, 0};  // red 200: in the shared table
  own[6] = {0, 100, 0, 0};  // green 100: new
  own[7] = {50, 0, 0, 0};   // blue 50: new
  dib.SetColours(own);
  dib.SetPixel(0, 0, 5);
  dib.SetPixel(1, 0, 6);
  dib.SetPixel(2, 0, 7);

  // The flags start at 0 here; the merge itself marks its range from 11 to 245 as free, which is
  // why entry 13 reads 1 afterwards.
  ColourTable shared{};
  shared[3] = {0, 0, 200, 0};
  // The result counts newly taken entries. Red is already at 3, so only green and blue take 11 and
  // 12, and table colours that no pixel uses take nothing.
  EXPECT_EQ(dib.MergePalette(shared, 11, 235, 0), 2);
  EXPECT_EQ(dib.Pixel(0, 0), 3u);
  EXPECT_EQ(dib.Pixel(1, 0), 11u);
  EXPECT_EQ(dib.Pixel(2, 0), 12u);
  // The image's own table changes along with its pixels, so the new indices still show the old
  // colours.
  EXPECT_EQ(dib.Colours()[12], (RgbQuad{50, 0, 0, 0}));
  EXPECT_EQ(shared[13].flag, 1);  // still free

  // Every colour now present: nothing more is taken.
  for (int i = 11; i < 246; ++i) shared[i].flag = 0;
  EXPECT_EQ(dib.MergePalette(shared, 100, 10, 0), 0);
  EXPECT_EQ(dib.Pixel(2, 0), 12u);
  // No free entry and no match: index 0.
  CDib lone(8);
  lone.Create(1, 1);
  lone.SetPixel(0, 0, 200);  // grey 200, nowhere in the table
  EXPECT_EQ(lone.MergePalette(shared, 0, 0, 0), 0);
  EXPECT_EQ(lone.Pixel(0, 0), 0u);
}

TEST(DibTest, CreateRefusesEmptySizesAndLendsExternalBits) {
  CDib dib(32);
  EXPECT_EQ(dib.Create(0, 5), 0);
  // The buffer holds 3 x 2 pixels of 4 bytes, filled with a value other than 0 so that clearing it
  // can be seen.
  std::vector<uint8_t> bits(3 * 2 * 4, 0xAB);
  ASSERT_EQ(dib.Create(3, 2, bits.data()), 1);
  EXPECT_FALSE(dib.OwnsBits());
  EXPECT_EQ(bits[0], 0);           // cleared
  dib.SetPixel(0, 1, 0x01020304);  // the bottom row is stored first
  // The lowest byte of a pixel comes first in memory, hence 0x04 and not 0x01.
  EXPECT_EQ(bits[0], 0x04);
}

}  // namespace
