/*
 * Helpers shared by the view tests: one pair turns native folders into the system's path form, the
 * other compares or counts pixels of drawn images.
 */
#include "view_test_support.h"

#include "platform/native_path.h"

std::string ArtworkFolder() { return SystemFolder(ARTWORK_DIR); }

std::string SystemFolder(const std::filesystem::path& native) {
  std::string text = native.string();
  // The separator is added before the conversion; the path must not be empty, since back() reads
  // its last character. A path that cannot be converted gives an empty string.
  if (text.back() != '/') text += '/';
  return SystemPath(text).value_or("");
}

bool CellShows(const CDib& image, int x, int y, const CDib& picture, int cellX, int cellY, int width, int height,
               uint32_t key, int fromColumn) {
  for (int row = 0; row < height; ++row) {
    for (int column = fromColumn; column < width; ++column) {
      const uint32_t want = picture.Pixel(cellX + column, cellY + row);
      // Under a key pixel the image may show anything; the first other mismatch settles the
      // answer.
      if (want != key && image.Pixel(x + column, y + row) != want) return false;
    }
  }
  return true;
}

int PixelsOtherThan(const CDib& image, const DibRect& r, uint32_t value) {
  int count = 0;
  for (int y = r.y; y < r.Bottom(); ++y) {
    for (int x = r.x; x < r.Right(); ++x) count += image.Pixel(x, y) != value;
  }
  return count;
}
