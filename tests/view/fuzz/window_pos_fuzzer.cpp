// Arbitrary text as the stored "WindowPos": no fault, an accepted value
// writes back as the same ten numbers, and the rectangle kept on a screen
// lies within it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "view/window_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<WindowPlacement> placement = WindowPlacement::FromText(text);
  if (!placement) return 0;
  const std::optional<WindowPlacement> again = WindowPlacement::FromText(placement->ToText());
  if (!again || again->ToText() != placement->ToText()) std::abort();
  const QRect screen(0, 0, 1024, 768);
  const QRect kept = KeepOnScreens(placement->normal, {screen});
  if (placement->normal.width() > 0 && placement->normal.height() > 0 && !screen.contains(kept)) std::abort();
  return 0;
}
