/*
 * Writes an image out as a BMP file: a 14-byte file header, a 40-byte info header, the colour
 * table of an 8-bit image, then the pixels. BmpBytes builds it all in memory and WriteBmp puts
 * those bytes on disk.
 */
#include "view/bmp_file.h"

#include <fstream>

#include "view/dib.h"

namespace {

// Appends the lowest bytes of the value, least significant first, whatever the machine's byte
// order: 1078 in 4 bytes becomes 36 04 00 00 in hexadecimal.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::string BmpBytes(const CDib& image) {
  const int tableSize = image.BitsPerPixel() == 8 ? 256 * 4 : 0;
  // Gives 54 without a table and 54 + 1024 = 1078 with one. The loop below must therefore write
  // 256 entries of 4 bytes, or the pixels would not start where the header says.
  const uint32_t pixelOffset = 14 + 40 + tableSize;
  const uint32_t pixelSize = static_cast<uint32_t>(image.Stride()) * image.Height();
  std::string out;
  out.reserve(pixelOffset + pixelSize);
  out += "BM";
  Put(out, pixelOffset + pixelSize, 4);
  Put(out, 0, 4);
  Put(out, pixelOffset, 4);
  Put(out, 40, 4);
  Put(out, image.Width(), 4);
  // A positive height declares the rows as running from bottom to top, and the pixels are appended
  // just as the image holds them.
  Put(out, image.Height(), 4);
  Put(out, 1, 2);
  Put(out, image.BitsPerPixel(), 2);
  Put(out, 0, 4);  // no compression
  Put(out, pixelSize, 4);
  Put(out, 2835, 4);  // 72 dots per inch
  Put(out, 2835, 4);
  Put(out, tableSize ? 256 : 0, 4);
  Put(out, 0, 4);
  if (tableSize) {
    for (const RgbQuad& c : image.Colours()) {
      out.push_back(static_cast<char>(c.blue));
      out.push_back(static_cast<char>(c.green));
      out.push_back(static_cast<char>(c.red));
      out.push_back(0);
    }
  }
  out.append(reinterpret_cast<const char*>(image.Bits()), pixelSize);
  return out;
}

bool WriteBmp(const CDib& image, const std::string& nativePath) {
  std::ofstream file(nativePath, std::ios::binary | std::ios::trunc);
  const std::string bytes = BmpBytes(image);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one test after the flush
  // covers them all.
  return static_cast<bool>(file.flush());
}
