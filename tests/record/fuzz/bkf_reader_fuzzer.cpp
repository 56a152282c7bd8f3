// Arbitrary bytes as a BKF file, read into an empty record and merged into
// a record with moves: no fault, and what was read survives a round trip.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record_round_trip.h"
#include "tools/devkit/usi_move.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Kifu kifu;
  MemoryInStream in(bytes);
  if (ReadBkf(kifu, in, false).status != kKifuReadRefused) ExpectRoundTrip(kifu);

  Kifu merged;
  Sashite move;
  devkit::ParseUsiMove(merged.StartKyokumen()->kyokumen, "7g7f", move);
  merged.AddSashite(0, move, 0, nullptr, -1, nullptr);
  MemoryInStream again(bytes);
  if (ReadBkf(merged, again, true).status != kKifuReadRefused) ExpectRoundTrip(merged);
  return 0;
}
