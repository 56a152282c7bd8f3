#pragma once

#include "view/dib.h"

// Where the renderer's pictures go to be seen: a window, or nothing at all.
// Each call asks for a part of an image to be shown at once at a position
// of the window; normally the part of the work image that just changed,
// during an animation the moving piece as well.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual void Show(const CDib& image, const DibRect& part, int x, int y) = 0;
};
