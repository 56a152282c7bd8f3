#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

#include "app/sound_slots.h"
#include "app/wave_file.h"

// The size cache wave\0cache.dat: the clips' wave format (18 bytes) and the
// data size of every clip file as a little-endian int32, in the order of
// sound_slots::FileSlots(): 1,814 bytes.
struct SoundSizeCache {
  WaveFormat format;
  std::array<int32_t, sound_slots::kFileCount> sizes{};
};

constexpr std::size_t kSoundSizeCacheBytes = kWaveFormatBytes + 4 * sound_slots::kFileCount;

// Nothing for a short file or one with an impossible (negative) size. The
// format's extra-size field is taken as 0.
std::optional<SoundSizeCache> ReadSoundSizeCache(std::istream& in);
std::vector<uint8_t> EncodeSoundSizeCache(const SoundSizeCache& cache);
