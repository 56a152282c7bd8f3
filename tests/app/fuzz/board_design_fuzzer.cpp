// Arbitrary bytes as a board-design file: no fault, and whatever parses
// holds only what the grammar allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/board_design.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  BoardDesign design;
  if (design.Parse(in)) {
    if (design.backgrounds.Count() < 1 || design.komaList.Count() < 1 || design.menu.height < 1) std::abort();
    for (const DesignBackground& b : design.backgrounds.backgrounds) {
      const int picked = b.PickLayout(1024, 768);
      if (picked < 0 || picked >= static_cast<int>(b.layouts.size())) std::abort();
    }
  }
  return 0;
}
