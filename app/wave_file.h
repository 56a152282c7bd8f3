#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <vector>

// The format record of a WAVE file's "fmt " chunk, 18 bytes little-endian
// in this order.
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;

  friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

constexpr std::size_t kWaveFormatBytes = 18;
constexpr std::size_t kWaveHeaderBytes = 44;
// The most sample data a clip, or an image of clips, may hold: the sizes
// in the cache are int32, and 44 + n must fit in the RIFF header.
constexpr uint32_t kMaxWaveData = 0x7FFFFFFF;

void EncodeWaveFormat(const WaveFormat& format, uint8_t out[kWaveFormatBytes]);
WaveFormat DecodeWaveFormat(const uint8_t in[kWaveFormatBytes]);

// Walks a RIFF WAVE stream to its "data" chunk and leaves the stream at the
// sample data. Chunks before it are skipped, odd sizes with their pad byte;
// a format chunk longer than the record is read in its first 18 bytes.
// The data size, or 0 when the stream is not a whole WAVE file: a wrong tag,
// a short read, sample data beyond the end or above kMaxWaveData. `format`
// receives the format chunk when given.
uint32_t ReadWaveHeader(std::istream& in, WaveFormat* format);

// The 44-byte header of an image of `dataBytes` bytes of samples in the format.
std::vector<uint8_t> WaveImageHeader(const WaveFormat& format, uint32_t dataBytes);
