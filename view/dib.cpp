/*
 * Keeps pictures in the memory layout of a BMP file and does the work on them: reading, depth
 * conversion, palette merging, copying, filling and handing them to Qt. Pixels are reached through
 * bits_, which points either into storage_ or at memory of the caller, and Row turns a top-down
 * row number into the bottom-up position. Colours pass between depths as 0xRRGGBB through ToRgb
 * and FromRgb. At 8 bits a pixel means nothing without the colour table, so images must share a
 * table before one is copied to another. In a table being merged, flag 1 marks a free entry and
 * flag 0 one in use.
 */
#include "view/dib.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <istream>
#include <set>

#include "platform/native_path.h"

namespace {

// Takes 1 to 4 bytes, so 34 12 gives 0x1234. Working by bytes needs no alignment and does not
// depend on the host's byte order.
uint32_t LittleEndian(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

void PutLittleEndian(uint8_t* p, int bytes, uint32_t value) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// A pixel value of one depth as 0xRRGGBB.
uint32_t ToRgb(uint32_t value, int depth, const ColourTable& table) {
  switch (depth) {
    case 8: {
      const RgbQuad& c = table[value & 0xFF];
      return static_cast<uint32_t>(c.red) << 16 | c.green << 8 | c.blue;
    }
    // Moves each 5-bit channel to the top of its byte and leaves the low three bits 0, so white,
    // 0x7FFF, becomes 0xF8F8F8 and not 0xFFFFFF.
    case 16: return ((value >> 7) & 0xF8) << 16 | ((value >> 2) & 0xF8) << 8 | ((value << 3) & 0xF8);
    default: return value & 0xFFFFFF;
  }
}

// 0xRRGGBB as a pixel value of a depth above 8 bits.
uint32_t FromRgb(uint32_t rgb, int depth) {
  if (depth != 16) return rgb & 0xFFFFFF;
  const uint32_t red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
  // Drops the low three bits of each channel: 0xFF8040 becomes 0x7C00 | 0x0200 | 0x0008 = 0x7E08,
  // which ToRgb turns back into 0xF88040.
  return (red & 0xF8) << 7 | (green & 0xF8) << 2 | blue >> 3;
}

// Clips a copy of width x height from (sx, sy) of a source to (x, y) of a
// destination; false when nothing is left.
bool ClipCopy(int& x, int& y, int& width, int& height, int& sx, int& sy, int destWidth, int destHeight, int sourceWidth,
              int sourceHeight) {
  // Moves a negative start to 0, shortens the extent and shifts the partner by the same amount, so
  // the same pixels still pair up: x = -3, sx = 0, width = 10 becomes 0, 3 and 7.
  const auto clipStart = [](int& a, int& b, int& extent) {
    if (a < 0) {
      extent += a;
      b -= a;
      a = 0;
    }
  };
  clipStart(x, sx, width);
  clipStart(sx, x, width);
  clipStart(y, sy, height);
  clipStart(sy, y, height);
  // Both starts are at least 0 by now, so only the far ends are left to cut. The result can be
  // negative when a start lies beyond an image, which the return below reports as nothing left.
  width = std::min({width, destWidth - x, sourceWidth - sx});
  height = std::min({height, destHeight - y, sourceHeight - sy});
  return width > 0 && height > 0;
}

bool ClipFill(int& x, int& y, int& width, int& height, int destWidth, int destHeight) {
  int sx = 0, sy = 0;
  return ClipCopy(x, y, width, height, sx, sy, destWidth, destHeight, destWidth, destHeight);
}

bool ReadExactly(std::istream& in, void* buffer, std::size_t size) {
  in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(in.gcount()) == size;
}

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
// 2 to the power 28 bytes, the most that Read accepts for either the file's pixels or the
// converted ones.
constexpr std::size_t kMaxPixelBytes = std::size_t{1} << 28;

}  // namespace

// The depth is set before Create runs, as Create computes the row size from it.
CDib::CDib(int depth) : bitsPerPixel_(depth == 16 || depth == 24 || depth == 32 ? depth : 8) { Create(16, 16); }

// The member defaults make this an empty image first, so the assignment has a valid target.
CDib::CDib(CDib&& other) noexcept { *this = std::move(other); }

CDib& CDib::operator=(CDib&& other) noexcept {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  bitsPerPixel_ = other.bitsPerPixel_;
  colours_ = other.colours_;
  ownsBits_ = other.ownsBits_;
  storage_ = std::move(other.storage_);
  // Owned pixels are addressed through the storage just taken over; external ones keep their
  // address, and their owner must still outlive this image. The source ends up without pixels, so
  // HasPixels is false for it.
  bits_ = ownsBits_ ? storage_.data() : other.bits_;
  other.bits_ = nullptr;
  other.ownsBits_ = false;
  other.width_ = other.height_ = 0;
  return *this;
}

ColourTable CDib::GreyRamp() {
  ColourTable table;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<uint8_t>(i);
    table[i] = {v, v, v, 0};
  }
  return table;
}

int CDib::Create(int width, int height, uint8_t* externalBits) {
  if (width < 1 || height < 1) return 0;
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored in
  // 16.
  const std::size_t size = static_cast<std::size_t>(Stride(bitsPerPixel_, width)) * height;
  storage_.clear();
  storage_.shrink_to_fit();
  if (externalBits) {
    bits_ = externalBits;
    ownsBits_ = false;
  } else {
    storage_.resize(size);
    bits_ = storage_.data();
    ownsBits_ = true;
  }
  width_ = width;
  height_ = height;
  colours_ = GreyRamp();
  // This clears external memory too, so a caller must draw into its section after Create, not
  // before.
  std::memset(bits_, 0, size);
  return 1;
}

// The bytes must already be in this image's depth and row padding; the depth and the colour table
// are left as they are.
void CDib::TakeOwnedBits(std::vector<uint8_t> bits, int width, int height) {
  storage_ = std::move(bits);
  bits_ = storage_.data();
  ownsBits_ = true;
  width_ = width;
  height_ = height;
}

// The image is changed only by TakeOwnedBits and what follows it, after the last check, which is
// why a failed read leaves the old picture in place. Seeks are relative to the starting position,
// so the BMP may lie inside a longer stream.
int CDib::Read(std::istream& file) {
  const std::streampos start = file.tellg();
  uint8_t fileHeader[kFileHeaderSize];
  uint8_t info[kInfoHeaderSize];
  if (!ReadExactly(file, fileHeader, sizeof fileHeader) || fileHeader[0] != 'B' || fileHeader[1] != 'M') return 0;
  if (!ReadExactly(file, info, sizeof info)) return 0;
  const uint32_t pixelOffset = LittleEndian(fileHeader + 10, 4);
  const uint32_t headerSize = LittleEndian(info, 4);
  const auto width = static_cast<int32_t>(LittleEndian(info + 4, 4));
  const auto height = static_cast<int32_t>(LittleEndian(info + 8, 4));
  const int depth = static_cast<int>(LittleEndian(info + 14, 2));
  const uint32_t compression = LittleEndian(info + 16, 4);
  const uint32_t coloursUsed = LittleEndian(info + 32, 4);
  // Longer info headers are accepted, since the fields used here lie in the first 40 bytes.
  // Compression 0 means plain rows.
  if (headerSize < kInfoHeaderSize || compression != 0) return 0;
  // A negative height marks a BMP stored top row first, and such files are refused here along with
  // empty ones.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
  if (depth != 8 && depth != 16 && depth != 24 && depth != 32) return 0;
  if (bitsPerPixel_ == 8 && depth != 8) return 0;

  ColourTable table = GreyRamp();
  if (depth == 8) {
    // A count of 0 stands for the full 256. With fewer entries the rest of the table keeps the
    // grey ramp.
    const uint32_t entries = coloursUsed == 0 || coloursUsed > 256 ? 256 : coloursUsed;
    file.seekg(start + static_cast<std::streamoff>(kFileHeaderSize + headerSize));
    if (!ReadExactly(file, table.data(), entries * sizeof(RgbQuad))) return 0;
    // The fourth byte comes from the file, while MergePalette would read a 1 there as a free
    // entry.
    for (RgbQuad& entry : table) entry.flag = 0;
  }
  const std::size_t sourceStride = static_cast<std::size_t>(Stride(depth, width));
  const std::size_t sourceSize = sourceStride * static_cast<std::size_t>(height);
  const std::size_t targetSize = static_cast<std::size_t>(Stride(bitsPerPixel_, width)) * height;
  // Checked before anything is allocated. A file of 16384 x 16384 at 8 bits is exactly at the
  // limit and passes; at 16 bits it is twice the limit and is refused.
  if (std::max(sourceSize, targetSize) > kMaxPixelBytes) return 0;
  std::vector<uint8_t> data(sourceSize);
  file.seekg(start + static_cast<std::streamoff>(pixelOffset));
  if (!file || !ReadExactly(file, data.data(), sourceSize)) return 0;

  if (depth == bitsPerPixel_) {
    // File and image share the row order and padding, so the bytes are taken over without a copy.
    TakeOwnedBits(std::move(data), width, height);
    if (depth == 8) colours_ = table;
    return 1;
  }
  std::vector<uint8_t> converted(targetSize);
  const int sourceBytes = depth / 8, targetBytes = bitsPerPixel_ / 8;
  const std::size_t targetStride = static_cast<std::size_t>(Stride(bitsPerPixel_, width));
  // Both buffers are bottom row first, so rows correspond one to one. The target is above 8 bits
  // here, because an 8-bit image has already refused other depths.
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = data.data() + row * sourceStride;
    uint8_t* out = converted.data() + row * targetStride;
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = ToRgb(LittleEndian(in + x * sourceBytes, sourceBytes), depth, table);
      PutLittleEndian(out + x * targetBytes, targetBytes, FromRgb(rgb, bitsPerPixel_));
    }
  }
  TakeOwnedBits(std::move(converted), width, height);
  return 1;
}

int CDib::Load(std::string_view systemPath) {
  std::ifstream file(NativePath(systemPath), std::ios::binary);
  return file ? Read(file) : 0;
}

int CDib::MergePalette(ColourTable& table, int first, int count, int tolerance) {
  if (bitsPerPixel_ != 8 || !HasPixels()) return 0;
  const int end = std::clamp(first + count, 0, 256);
  // The whole range becomes free, including entries filled by an earlier merge. Images that are to
  // keep their colours in one table therefore need separate ranges.
  for (int i = std::max(first, 0); i < end; ++i) table[i].flag = 1;
  // Each value in use is listed once and in ascending order, so unused colours take no entry and
  // the result does not depend on where pixels lie.
  std::set<uint8_t> used;
  for (int y = 0; y < height_; ++y) used.insert(Row(y), Row(y) + width_);

  std::array<uint8_t, 256> mapping{};
  int nextFree = std::max(first, 0);
  int taken = 0;
  const auto near = [tolerance](const RgbQuad& a, const RgbQuad& b) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
  };
  for (uint8_t value : used) {
    const RgbQuad& colour = colours_[value];
    int index = -1;
    for (int i = 0; i < 256 && index < 0; ++i) {
      // Entries filled earlier in this call have flag 0 and match as well, so similar colours of
      // the image can share one.
      if (table[i].flag == 0 && near(table[i], colour)) index = i;
    }
    while (index < 0 && nextFree < end) {
      if (table[nextFree].flag == 1) {
        index = nextFree;
        table[index] = {colour.blue, colour.green, colour.red, 0};
        ++taken;
      }
      ++nextFree;
    }
    // A colour with no match and no free entry left falls back to index 0.
    mapping[value] = static_cast<uint8_t>(std::max(index, 0));
  }
  // The pixels are changed after the mapping is complete and in step with the table; either change
  // alone would show wrong colours.
  for (int y = 0; y < height_; ++y) {
    for (uint8_t* p = Row(y); p < Row(y) + width_; ++p) *p = mapping[*p];
  }
  colours_ = table;
  return taken;
}

QImage CDib::ToQImage() const { return ToQImage(0, 0, width_, height_); }

// Row by row: the view converts its whole work image for each move shown.
QImage CDib::ToQImage(int x, int y, int width, int height) const {
  QImage image(width, height, QImage::Format_RGB32);
  const int bytes = BytesPerPixel();
  for (int row = 0; row < height; ++row) {
    // Nothing is clipped here: the part must lie inside the image, which DrawPart ensures by
    // cutting it first.
    const uint8_t* pixels = Row(y + row) + x * bytes;
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(row));
    if (bitsPerPixel_ >= 24) {
      for (int column = 0; column < width; ++column) {
        const uint8_t* pixel = pixels + column * bytes;  // blue, green, red
        line[column] = 0xFF000000u | static_cast<uint32_t>(pixel[2]) << 16 | pixel[1] << 8 | pixel[0];
      }
    } else {
      for (int column = 0; column < width; ++column)
        line[column] = 0xFF000000u | RgbOf(LittleEndian(pixels + column * bytes, bytes));
    }
  }
  return image;
}

void CDib::Draw(QPainter& painter, int x, int y) const { painter.drawImage(x, y, ToQImage()); }

void CDib::DrawPart(QPainter& painter, int x, int y, int sourceX, int sourceY, int width, int height) const {
  const int left = std::max(sourceX, 0), top = std::max(sourceY, 0);
  const int right = std::min(sourceX + width, width_), bottom = std::min(sourceY + height, height_);
  if (right <= left || bottom <= top) return;
  // The target moves by as much as was cut on the left and top: with sourceX = -4 and x = 10,
  // column 0 is painted at 14.
  painter.drawImage(x + left - sourceX, y + top - sourceY, ToQImage(left, top, right - left, bottom - top));
}

void CDib::Copy(int x, int y, int width, int height, const CDib& source, int sourceX, int sourceY) {
  if (source.bitsPerPixel_ != bitsPerPixel_ || !HasPixels() || !source.HasPixels()) return;
  if (!ClipCopy(x, y, width, height, sourceX, sourceY, width_, height_, source.width_, source.height_)) return;
  const int bytes = BytesPerPixel();
  for (int row = 0; row < height; ++row) {
    // memmove allows the two stretches of a row to overlap when an image is copied onto itself. At
    // 8 bits the indices are copied unchanged.
    std::memmove(Row(y + row) + x * bytes, source.Row(sourceY + row) + sourceX * bytes,
                 static_cast<std::size_t>(width) * bytes);
  }
}

void CDib::CopyTransparent(int x, int y, int width, int height, const CDib& source, int sourceX, int sourceY,
                           uint32_t key) {
  if (source.bitsPerPixel_ != bitsPerPixel_ || !HasPixels() || !source.HasPixels()) return;
  if (!ClipCopy(x, y, width, height, sourceX, sourceY, width_, height_, source.width_, source.height_)) return;
  const int bytes = BytesPerPixel();
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = source.Row(sourceY + row) + sourceX * bytes;
    uint8_t* out = Row(y + row) + x * bytes;
    for (int i = 0; i < width; ++i, in += bytes, out += bytes) {
      // The whole stored value is compared, so at 32 bits the fourth byte counts too.
      if (LittleEndian(in, bytes) != key) std::memcpy(out, in, bytes);
    }
  }
}

void CDib::FillRect(int x, int y, int width, int height, uint32_t value) {
  if (!HasPixels() || !ClipFill(x, y, width, height, width_, height_)) return;
  const int bytes = BytesPerPixel();
  for (int row = 0; row < height; ++row) {
    uint8_t* out = Row(y + row) + x * bytes;
    for (int i = 0; i < width; ++i) PutLittleEndian(out + i * bytes, bytes, value);
  }
}

void CDib::Darken(int x, int y, int width, int height) {
  if (!HasPixels() || !ClipFill(x, y, width, height, width_, height_)) return;
  const int bytes = BytesPerPixel();
  for (int row = y; row < y + height; ++row) {
    uint8_t* line = Row(row);
    for (int column = x; column < x + width; ++column) {
      uint8_t* p = line + column * bytes;
      switch (bitsPerPixel_) {
        case 8:
          // The pattern follows image coordinates, not the rectangle, so neighbouring areas join
          // without a seam and darkening twice changes nothing more.
          if (((column + row) & 1) == 0) *p = 0;
          break;
        // The mask removes the bit that each channel shifts into the top of the one below: 0x7FFF
        // becomes 0x3FFF, then 0x3DEF, which is 15 in each channel.
        case 16: PutLittleEndian(p, 2, (LittleEndian(p, 2) >> 1) & 0x3DEF); break;
        default:
          // Three bytes only, so the fourth byte of a 32-bit pixel is kept.
          for (int c = 0; c < 3; ++c) p[c] >>= 1;
      }
    }
  }
}

// Coordinates are not checked, here or in SetPixel; a caller must stay inside an image that has
// pixels.
uint32_t CDib::Pixel(int x, int y) const { return LittleEndian(Row(y) + x * BytesPerPixel(), BytesPerPixel()); }

void CDib::SetPixel(int x, int y, uint32_t value) {
  PutLittleEndian(Row(y) + x * BytesPerPixel(), BytesPerPixel(), value);
}

uint32_t CDib::ValueOf(uint8_t red, uint8_t green, uint8_t blue) const {
  const uint32_t rgb = static_cast<uint32_t>(red) << 16 | green << 8 | blue;
  if (bitsPerPixel_ != 8) return FromRgb(rgb, bitsPerPixel_);
  // The largest possible distance is 3 * 255 * 255 = 195075, below this start value, so some entry
  // is always chosen. The strict comparison keeps the lowest index among equals.
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const int dr = colours_[i].red - red, dg = colours_[i].green - green, db = colours_[i].blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<uint32_t>(best);
}

uint32_t CDib::RgbOf(uint32_t value) const { return ToRgb(value, bitsPerPixel_, colours_); }
