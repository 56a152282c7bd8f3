/*
 * Converts the size cache between its byte form and SoundSizeCache, the format first and then one
 * four-byte size per clip file. Reading and encoding must keep the same layout.
 */
#include "app/sound_size_cache.h"

std::optional<SoundSizeCache> ReadSoundSizeCache(std::istream& in) {
  uint8_t bytes[kSoundSizeCacheBytes];
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  if (static_cast<std::size_t>(in.gcount()) != sizeof bytes) return std::nullopt;
  SoundSizeCache cache;
  cache.format = DecodeWaveFormat(bytes);
  cache.format.extraSize = 0;
  for (std::size_t i = 0; i < cache.sizes.size(); ++i) {
    const uint8_t* p = bytes + kWaveFormatBytes + 4 * i;
    // The lowest byte comes first: 10 27 00 00 (hex) gives 0x2710, or 10000.
    const uint32_t size = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                          static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    // The unsigned comparison also catches negative entries, as a stored -1 reads as 4294967295.
    if (size > kMaxWaveData) return std::nullopt;
    cache.sizes[i] = static_cast<int32_t>(size);
  }
  return cache;
}

std::vector<uint8_t> EncodeSoundSizeCache(const SoundSizeCache& cache) {
  std::vector<uint8_t> out(kSoundSizeCacheBytes);
  EncodeWaveFormat(cache.format, out.data());
  for (std::size_t i = 0; i < cache.sizes.size(); ++i) {
    const auto size = static_cast<uint32_t>(cache.sizes[i]);
    for (int b = 0; b < 4; ++b) out[kWaveFormatBytes + 4 * i + b] = static_cast<uint8_t>(size >> (8 * b));
  }
  return out;
}
