/*
 * Converts between WAVE headers and WaveFormat records byte by byte, so the result does not depend
 * on the host's byte order. ReadWaveHeader drives the small stream helpers in file order, and the
 * stream's position is the state they share; the first failure ends the walk with 0.
 * WaveImageHeader goes the other way and builds a header in memory.
 */
#include "app/wave_file.h"

#include <cstring>

namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

bool ReadBytes(std::istream& in, uint8_t* out, std::size_t count) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
  return static_cast<std::size_t>(in.gcount()) == count;
}

// A chunk header {id, size}.
bool ReadChunk(std::istream& in, char id[4], uint32_t& size) {
  uint8_t header[8];
  if (!ReadBytes(in, header, sizeof header)) return false;
  std::memcpy(id, header, 4);
  size = Le32(header + 4);
  return true;
}

// The bytes left in the stream from where it stands.
std::streamoff Remaining(std::istream& in) {
  const std::streampos here = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  in.seekg(here);
  // A position that cannot be told counts as nothing left, so the callers refuse any skip or
  // sample data above zero bytes.
  return here < 0 || end < 0 ? 0 : end - here;
}

bool SkipBytes(std::istream& in, std::streamoff count) {
  // Seeking beyond the end of a file can succeed, so the length is checked before the move.
  if (count > Remaining(in)) return false;
  in.seekg(count, std::ios::cur);
  return static_cast<bool>(in);
}

// A chunk's body of `size` bytes and its pad byte when the size is odd.
std::streamoff Padded(uint32_t size) { return static_cast<std::streamoff>(size) + (size & 1); }

}  // namespace

void EncodeWaveFormat(const WaveFormat& f, uint8_t out[kWaveFormatBytes]) {
  const uint32_t fields[] = {f.formatTag,  f.channels,      f.samplesPerSec, f.avgBytesPerSec,
                             f.blockAlign, f.bitsPerSample, f.extraSize};
  // The widths pair with the fields above and add up to 18, the size of the record.
  const int widths[] = {2, 2, 4, 4, 2, 2, 2};
  std::size_t at = 0;
  for (int i = 0; i < 7; ++i) {
    for (int b = 0; b < widths[i]; ++b) out[at++] = static_cast<uint8_t>(fields[i] >> (8 * b));
  }
}

WaveFormat DecodeWaveFormat(const uint8_t in[kWaveFormatBytes]) {
  WaveFormat f;
  f.formatTag = Le16(in);
  f.channels = Le16(in + 2);
  f.samplesPerSec = Le32(in + 4);
  f.avgBytesPerSec = Le32(in + 8);
  f.blockAlign = Le16(in + 12);
  f.bitsPerSample = Le16(in + 14);
  f.extraSize = Le16(in + 16);
  return f;
}

uint32_t ReadWaveHeader(std::istream& in, WaveFormat* format) {
  uint8_t riff[12];
  if (!ReadBytes(in, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return 0;
  }
  char id[4];
  uint32_t size = 0;
  if (!ReadChunk(in, id, size) || std::memcmp(id, "fmt ", 4) != 0 || size < 16) return 0;
  // Zeroed first, so a 16-byte format chunk decodes with extraSize 0.
  uint8_t record[kWaveFormatBytes] = {};
  const uint32_t kept = size < kWaveFormatBytes ? size : kWaveFormatBytes;
  // What the record does not take is skipped with the pad byte: a size of 17 keeps 17 bytes and
  // skips 1, a size of 20 keeps 18 and skips 2.
  if (!ReadBytes(in, record, kept) || !SkipBytes(in, Padded(size) - kept)) return 0;
  if (format != nullptr) *format = DecodeWaveFormat(record);
  for (;;) {
    if (!ReadChunk(in, id, size)) return 0;
    if (std::memcmp(id, "data", 4) == 0) break;
    if (!SkipBytes(in, Padded(size))) return 0;
  }
  if (size > kMaxWaveData || static_cast<std::streamoff>(size) > Remaining(in)) return 0;
  return size;
}

std::vector<uint8_t> WaveImageHeader(const WaveFormat& format, uint32_t dataBytes) {
  std::vector<uint8_t> out;
  out.reserve(kWaveHeaderBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header, plus the
  // samples.
  Put32(out, dataBytes + 36);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  uint8_t record[kWaveFormatBytes];
  EncodeWaveFormat(format, record);
  // Only 16 bytes go out, matching the chunk size written above; extraSize is dropped.
  out.insert(out.end(), record, record + 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  return out;
}
