/*
 * Decides from three environment variables whether a window can open; a variable set to an empty
 * string counts as unset.
 */
#include "view/display_check.h"

#include <cstdlib>

namespace {
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}
}  // namespace

const char* MissingDisplay() {
  if (Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return nullptr;
  return "no display to open the window on; run it under a virtual one: xvfb-run -a velshen4p2 [RECORD.kif]";
}
