// The table file reader on arbitrary bytes: two loads in a row, so that the
// cache's slot choice and lookups run against what the first one left.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/position/piece_square_tables.h"

namespace {

int Load(const std::string& file, int phase, const int strategies[2]) {
  std::istringstream in(file);
  const int toRead = SdbCacheLookup(phase, strategies);
  return toRead == 0 ? 0 : ReadSdbBlocks(in, phase, strategies, toRead);
}

}  // namespace

// The first four bytes choose the phase and the two sides' strategies of
// each load (two bits for the phase, the rest the strategies); the remaining
// bytes are the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string file(reinterpret_cast<const char*>(data) + 4, size - 4);
  ClearSdbCache();
  for (int load = 0; load < 2; ++load) {
    const uint8_t a = data[2 * load];
    const uint8_t b = data[2 * load + 1];
    const int strategies[2] = {(a >> 2) % 32, b % 32};
    const int result = Load(file, (a & 3) % 3, strategies);
    if (result != 0 && result != 1) std::abort();
  }
  return 0;
}
