// Arbitrary bytes as a .vls file: no fault, and what was read survives a
// round trip of its start and main line through the CSA writer, and the
// round trip of the whole record through the BKF writer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main_line_round_trip.h"
#include "record/csa_reader.h"
#include "record/csa_writer.h"
#include "record/vls_reader.h"
#include "record_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kifu kifu;
  MemoryInStream in(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ReadVls(kifu, in, false).status == kKifuReadRefused) return 0;
  ExpectMainLineRoundTrip(kifu, WriteCsa, [](Kifu& k, InStream& s) { return ReadCsa(k, s, false, false); });
  ExpectBkfRoundTrip(kifu);
  return 0;
}
