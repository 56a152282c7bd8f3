// Arbitrary bytes as a KI2 file: no fault, and what was read survives a
// round trip of its start and main line through the KI2 writer, and the
// round trip of the whole record through the BKF writer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main_line_round_trip.h"
#include "record/ki2_reader.h"
#include "record/ki2_writer.h"
#include "record_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kifu kifu;
  MemoryInStream in(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ReadKi2(kifu, in, false).status == kKifuReadRefused) return 0;
  ExpectMainLineRoundTrip(kifu, WriteKi2, [](Kifu& k, InStream& s) { return ReadKi2(k, s, false); });
  ExpectRoundTrip(kifu);
  return 0;
}
