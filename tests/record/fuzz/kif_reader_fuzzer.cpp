// Arbitrary bytes as a marked KIF file: no fault, and what was read survives
// a round trip through the BKF writer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record/kif_reader.h"
#include "record_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kifu kifu;
  MemoryInStream in(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ReadKif(kifu, in, false).status != kKifuReadRefused) ExpectRoundTrip(kifu);
  return 0;
}
