#pragma once

// The depth the pictures are converted to and whether the display works
// through a palette. The real display counts as 32 bits without one; tests
// and tools choose others.
struct DisplayMode {
  int bitsPerPixel = 32;
  bool hasPalette = false;

  // 8 bits through a palette, or 16, 24 or 32 bits without one.
  bool Usable() const {
    return hasPalette ? bitsPerPixel == 8 : bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
  }
};
