#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "updater/sha256.h"
#include "updater/update_pack.h"

// The pack reader on the bytes as they are, and on the bytes taken as the
// records of a pack sealed with their own digest, which nearly no input
// would otherwise pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ParsePack(bytes);
  const Sha256Digest digest = Sha256(bytes);
  const std::string sealed =
      PackImage({}).substr(0, 8) + std::string(digest.begin(), digest.end()) + std::string(bytes);
  ParsePack(sealed);
  return 0;
}
