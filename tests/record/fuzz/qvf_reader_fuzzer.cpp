// Arbitrary bytes as a QVF file: no fault, and what was read survives a
// round trip of its start and main line through the QVF writer, and the
// round trip of the whole record through the BKF writer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main_line_round_trip.h"
#include "record/qvf_reader.h"
#include "record/qvf_writer.h"
#include "record_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kifu kifu;
  MemoryInStream in(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ReadQvf(kifu, in, false).status == kKifuReadRefused) return 0;
  ExpectMainLineRoundTrip(kifu, WriteQvf, [](Kifu& k, InStream& s) { return ReadQvf(k, s, false); });
  ExpectBkfRoundTrip(kifu);
  return 0;
}
