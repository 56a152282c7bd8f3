/*
 * Builds the relative bitmap paths from zero-padded numbers and ranks the depth folders to try; it
 * does not look at the disk.
 */
#include "app/picture_names.h"

#include <cstdio>

namespace picture_names {

std::vector<int> BoardDepthFolders(int bitsPerPixel) {
  // An 8-bit display gets its own folder alone, while the others end with 8 as the last resort. An
  // unlisted depth such as 4 is handled like 32.
  switch (bitsPerPixel) {
    case 8: return {8};
    case 16: return {16, 24, 32, 8};
    case 24: return {24, 32, 16, 8};
    default: return {32, 24, 16, 8};
  }
}

std::string BoardPicture(int depth, const char* kind, int pieceSize, int number) {
  char name[64];
  // Depth 8, "bg", size 40 and number 3 give "bitmaps\bpp08\bg4003.bmp".
  std::snprintf(name, sizeof name, "bitmaps\\bpp%02d\\%s%02d%02d.bmp", depth, kind, pieceSize, number);
  return name;
}

std::string AccessoryPicture(int pieceSize) {
  char name[32];
  std::snprintf(name, sizeof name, "bitmaps\\acc%02d.bmp", pieceSize);
  return name;
}

std::string MenuPicture(int depth, int index) {
  char name[48];
  std::snprintf(name, sizeof name, "bitmaps\\bpp%02d\\mm%02dp2.bmp", depth, index);
  return name;
}

}  // namespace picture_names
