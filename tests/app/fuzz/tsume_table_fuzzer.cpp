// Arbitrary bytes as tsume.dat: no fault, and the reader's account holds together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/training_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TsumeTable table;
  const TrainingReadResult result = ReadTsumeTable(std::string_view(reinterpret_cast<const char*>(data), size), table);
  if (result.count < 0 || result.count > kTsumeProblems || result.complete != (result.count == kTsumeProblems))
    std::abort();
  return 0;
}
