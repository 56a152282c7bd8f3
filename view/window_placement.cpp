/*
 * Turns a window placement into text and back, and fits a window rectangle to the available
 * screens. Reading the text is strict, so damaged text yields no placement at all.
 */
#include "view/window_placement.h"

#include <algorithm>
#include <cstdio>

std::string WindowPlacement::ToText() const {
  char text[128];
  // The right and bottom are computed because QRect::right() is one less than left plus width. The
  // default placement gives 0:1:0:0:0:0:0:0:640:480.
  std::snprintf(text, sizeof text, "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", flags, showCommand, minX, minY, maxX, maxY,
                normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height());
  return text;
}

std::optional<WindowPlacement> WindowPlacement::FromText(const std::string& text) {
  int v[10];
  int used = 0;
  // The %n count must equal the text's length, so anything after the tenth number is refused.
  if (std::sscanf(text.c_str(), "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i%n", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                  &v[7], &v[8], &v[9], &used) != 10 ||
      static_cast<std::size_t>(used) != text.size()) {
    return std::nullopt;
  }
  WindowPlacement placement;
  placement.flags = v[0];
  placement.showCommand = v[1];
  placement.minX = v[2];
  placement.minY = v[3];
  placement.maxX = v[4];
  placement.maxY = v[5];
  placement.normal = QRect(v[6], v[7], v[8] - v[6], v[9] - v[7]);
  return placement;
}

QRect KeepOnScreens(const QRect& window, const std::vector<QRect>& screens) {
  if (screens.empty()) return window;
  const QRect* best = &screens.front();
  // Starting below 0 lets the first screen win even if no screen touches the window.
  long bestArea = -1;
  for (const QRect& screen : screens) {
    const QRect common = screen.intersected(window);
    const long area = common.isEmpty() ? 0 : static_cast<long>(common.width()) * common.height();
    if (area > bestArea) {
      bestArea = area;
      best = &screen;
    }
  }
  const int width = std::min(window.width(), best->width());
  const int height = std::min(window.height(), best->height());
  // As the width was cut to the screen's, the upper bound is never below the lower. On a screen
  // 1920 wide, a 640 wide window at 1800 moves to 1280.
  const int left = std::clamp(window.left(), best->left(), best->left() + best->width() - width);
  const int top = std::clamp(window.top(), best->top(), best->top() + best->height() - height);
  return QRect(left, top, width, height);
}
