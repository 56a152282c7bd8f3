// Arbitrary bytes as the clips' size cache: no fault, and a cache that is
// taken writes back as the bytes it was read from, the extra-size field 0.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "app/sound_size_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const auto cache = ReadSoundSizeCache(in);
  if (!cache) return 0;
  const std::vector<uint8_t> written = EncodeSoundSizeCache(*cache);
  if (written.size() != kSoundSizeCacheBytes || written[16] != 0 || written[17] != 0) __builtin_trap();
  if (std::memcmp(written.data(), data, 16) != 0) __builtin_trap();
  if (std::memcmp(written.data() + 18, data + 18, kSoundSizeCacheBytes - 18) != 0) __builtin_trap();
  for (const int32_t clip : cache->sizes) {
    if (clip < 0) __builtin_trap();
  }
  return 0;
}
