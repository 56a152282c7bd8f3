// Arbitrary bytes through both conversions: no fault, and the UTF-8 made
// from CP932 is well-formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"

namespace {

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const sj_detail::Decoded d = sj_detail::DecodeUtf8(text);
    if (d.codePoint == sj_detail::kInvalid) return false;
    text.remove_prefix(d.length);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string utf8 = Cp932ToUtf8(bytes);
  if (!IsUtf8(utf8)) std::abort();
  Utf8ToCp932(bytes);
  Utf8ToCp932(utf8);
  return 0;
}
