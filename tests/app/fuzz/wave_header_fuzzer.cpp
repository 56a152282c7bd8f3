// Arbitrary bytes as a clip file: no fault, and a data size the reader
// accepts is there to be read in full.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  WaveFormat format;
  const uint32_t samples = ReadWaveHeader(in, &format);
  if (samples == 0) return 0;
  std::string body(samples, '\0');
  in.read(body.data(), samples);
  if (static_cast<uint32_t>(in.gcount()) != samples) __builtin_trap();
  return 0;
}
