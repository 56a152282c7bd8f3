/*
 * Overlays fixed colours on the first ten and last ten entries of a 256-colour table, then copies
 * the finished table into the palette.
 */
#include "view/palette.h"

namespace {

// The static colours as red, green, blue: the low ten, then the high ten.
constexpr uint8_t kStaticColours[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},   {0, 128, 128},
    {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
    {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

}  // namespace

void BuildPalette(ViewPalette& palette, ColourTable& table) {
  for (int i = 0; i < 20; ++i) {
    // Index 10 lands on entry 246 and index 19 on 255; entries 10-245 keep the caller's colours.
    const int entry = i < 10 ? i : 236 + i;
    // A table entry starts with blue, so the red-green-blue triple is read backwards.
    table[entry] = {kStaticColours[i][2], kStaticColours[i][1], kStaticColours[i][0], 0};
  }
  for (RgbQuad& entry : table) entry.flag = 0;
  palette.entries = table;
  palette.created = true;
}
