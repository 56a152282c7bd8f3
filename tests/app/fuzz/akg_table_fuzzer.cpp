// Arbitrary bytes as akg.dat: no fault, and the reader's account holds together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/training_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AkgTable table;
  const TrainingReadResult result = ReadAkgTable(std::string_view(reinterpret_cast<const char*>(data), size), table);
  if (result.complete != (result.count == kAkgBlocks) || result.complete != result.expected.empty()) std::abort();
  return 0;
}
