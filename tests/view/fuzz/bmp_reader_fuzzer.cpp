// Arbitrary bytes as a BMP file read at every depth: no fault, and a picture
// that reads holds the pixels its size asks for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "view/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (int depth : {8, 16, 24, 32}) {
    std::istringstream in(bytes);
    CDib dib(depth);
    if (!dib.Read(in)) continue;
    if (dib.Width() < 1 || dib.Height() < 1 || !dib.HasPixels()) std::abort();
    // Touch the first and the last pixel, and copy the picture onto itself.
    volatile uint32_t corners = dib.Pixel(0, 0) ^ dib.Pixel(dib.Width() - 1, dib.Height() - 1);
    (void)corners;
    dib.Copy(1, 1, dib.Width(), dib.Height(), dib, 0, 0);
    dib.Darken(-1, -1, dib.Width(), 2);
  }
  return 0;
}
