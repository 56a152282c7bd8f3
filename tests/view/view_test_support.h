#pragma once

#include <filesystem>
#include <string>

#include <vector>
#include "view/dib.h"
#include "view/screen.h"

// Where the build put the program's own artwork (the install tree).
std::string ArtworkFolder();
// A native folder in the system's form, ending with '\\'.
std::string SystemFolder(const std::filesystem::path& native);

// True when every pixel of the picture's cell that is not the key shows at
// (x, y) of the image, for the columns from `fromColumn` of the cell on.
bool CellShows(const CDib& image, int x, int y, const CDib& picture, int cellX, int cellY, int width, int height,
               uint32_t key, int fromColumn = 0);

// Counts the pixels of a rectangle that differ from the colour.
int PixelsOtherThan(const CDib& image, const DibRect& rect, uint32_t value);

struct ShownPart {
  bool workImage;
  DibRect part;
  int x, y;
};

class RecordingScreen : public Screen {
 public:
  explicit RecordingScreen(const CDib* work) : work_(work) {}
  void Show(const CDib& image, const DibRect& part, int x, int y) override {
    shown.push_back({&image == work_, part, x, y});
  }
  std::vector<ShownPart> shown;

 private:
  const CDib* work_;
};
