#pragma once

#include "view/dib.h"

// The palette an 8-bit display realises: 256 entries, none to be merged
// with another (no-collapse).
struct ViewPalette {
  ColourTable entries{};
  bool created = false;
};

// Builds the palette from the table with the 20 static colours of a palette
// display in entries 0-9 and 246-255, and writes those back into the table
// (flag bytes 0).
void BuildPalette(ViewPalette& palette, ColourTable& table);
