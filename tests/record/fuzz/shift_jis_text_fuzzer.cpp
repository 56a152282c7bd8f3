// Arbitrary bytes as the text of a record file: the encoding test reads
// every byte and never reads past the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record/shift_jis_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IsShiftJisText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
