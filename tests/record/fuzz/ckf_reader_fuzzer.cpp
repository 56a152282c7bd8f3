// Arbitrary bytes as a .ckf file: the six-bit stream decodes whatever the
// file holds and the BKF reader reads it without fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/native_path.h"
#include "record/bkf_reader.h"
#include "record/in_six_bit_stream.h"
#include "record/kifu.h"

namespace {

// One file per fuzzing process, rewritten for every input.
const std::string& FilePath() {
  static const std::string path = "/tmp/ckf_reader_fuzzer." + std::to_string(getpid()) + ".ckf";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(FilePath().c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  InSixBitStream in;
  if (in.Open(SystemPath(FilePath()).value().c_str()) < 0) std::abort();
  Kifu kifu;
  ReadBkf(kifu, in, false);
  return 0;
}
