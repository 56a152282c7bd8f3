#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

class QImage;
class QPainter;

// One colour-table entry as BMP files store it.
struct RgbQuad {
  uint8_t blue = 0, green = 0, red = 0, flag = 0;
  friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};
using ColourTable = std::array<RgbQuad, 256>;

// A rectangle in top-down pixel coordinates.
struct DibRect {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const DibRect&, const DibRect&) = default;
};

// The program's in-memory picture: pixels at 8 (palette index), 16 (5-5-5),
// 24 or 32 bits, rows stored bottom row first and padded to 4 bytes, as in a
// BMP file. Every operation takes top-down coordinates and clips against the
// images it touches.
class CDib {
 public:
  // A 16 x 16 image of the depth (8, 16, 24 or 32; any other gives 8) with
  // the grey ramp as its colour table.
  explicit CDib(int depth = 8);
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;
  CDib(CDib&& other) noexcept;
  CDib& operator=(CDib&& other) noexcept;

  // Sizes the image (width and height at least 1) over the caller's bits
  // (not owned, stride x height bytes) or bits of its own; the colour table
  // becomes the grey ramp and every pixel 0.
  int Create(int width, int height, uint8_t* externalBits = nullptr);
  // Reads a BMP file from the stream's position, converting it to the
  // image's depth. An 8-bit image takes only 8-bit files. Compressed files,
  // sizes of 0 or less or beyond kMaxSide and pixel data shorter than the
  // rows are refused. 1 on success; on failure the image keeps its pixels.
  int Read(std::istream& file);
  // Read from a file named by a path of the system.
  int Load(std::string_view systemPath);

  // Maps the image's pixels into a shared table: entries first .. first +
  // count - 1 are free for colours the table lacks (a colour is matched
  // when each channel differs by at most the tolerance). The image takes the
  // table; returns the number of entries it filled. 8-bit images only.
  int MergePalette(ColourTable& table, int first, int count, int tolerance);

  // The whole image, and a part of it cut to the image, onto a window.
  void Draw(QPainter& painter, int x, int y) const;
  void DrawPart(QPainter& painter, int x, int y, int sourceX, int sourceY, int width, int height) const;
  // A copy of the pixels as a Qt image (32 bits, top row first): the whole
  // image, or a part of it that lies inside the image.
  QImage ToQImage() const;
  QImage ToQImage(int x, int y, int width, int height) const;

  void Copy(int x, int y, int width, int height, const CDib& source, int sourceX, int sourceY);
  // Like Copy, skipping source pixels whose value is the key.
  void CopyTransparent(int x, int y, int width, int height, const CDib& source, int sourceX, int sourceY, uint32_t key);
  void FillRect(int x, int y, int width, int height, uint32_t value);
  // Halves each channel; at 8 bits sets every other pixel (a checkerboard)
  // to index 0.
  void Darken(int x, int y, int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  int Stride() const { return Stride(bitsPerPixel_, width_); }
  static int Stride(int bitsPerPixel, int width) { return ((bitsPerPixel / 8) * width + 3) & ~3; }
  bool HasPixels() const { return bits_ != nullptr; }
  bool OwnsBits() const { return ownsBits_; }
  const uint8_t* Bits() const { return bits_; }
  const ColourTable& Colours() const { return colours_; }
  void SetColours(const ColourTable& colours) { colours_ = colours; }

  // The stored value of a pixel (top-down coordinates inside the image).
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t value);
  // The value nearest to a colour at the image's depth (8 bits: the first
  // nearest table entry).
  uint32_t ValueOf(uint8_t red, uint8_t green, uint8_t blue) const;
  // The colour of a value as 0xRRGGBB.
  uint32_t RgbOf(uint32_t value) const;
  // The value of the first stored pixel: the bottom-left one.
  uint32_t ColourKey() const { return HasPixels() ? Pixel(0, height_ - 1) : 0; }

  static constexpr int kMaxSide = 16384;

 private:
  uint8_t* Row(int y) { return bits_ + static_cast<std::size_t>(height_ - 1 - y) * Stride(); }
  const uint8_t* Row(int y) const { return bits_ + static_cast<std::size_t>(height_ - 1 - y) * Stride(); }
  int BytesPerPixel() const { return bitsPerPixel_ / 8; }
  void TakeOwnedBits(std::vector<uint8_t> bits, int width, int height);
  static ColourTable GreyRamp();

  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 8;
  ColourTable colours_{};
  std::vector<uint8_t> storage_;
  uint8_t* bits_ = nullptr;
  bool ownsBits_ = false;
};
