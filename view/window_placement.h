#pragma once
#include <QRect>
#include <optional>
#include <string>
#include <vector>

// The frame's "WindowPos": flags, show command, the minimised and maximised
// positions and the normal rectangle, as ten numbers joined by ':'.
struct WindowPlacement {
  static constexpr int kRestoreToMaximized = 2;
  static constexpr int kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;
  int flags = 0;
  int showCommand = kShowNormal;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  QRect normal{0, 0, 640, 480};  // left, top, width, height

  std::string ToText() const;
  // Accepted only when all ten numbers parse.
  static std::optional<WindowPlacement> FromText(const std::string& text);
};

// A rectangle moved (and, when larger, shrunk) into the screen area that
// holds most of it, or the first one; nothing changes without screens.
QRect KeepOnScreens(const QRect& window, const std::vector<QRect>& screens);
