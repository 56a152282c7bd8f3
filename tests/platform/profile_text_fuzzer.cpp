// Arbitrary bytes as a store file: no fault, and what parses is written back
// as a text that parses to the same content and is written the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/profile_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ProfileSection root;
  ProfileParseError error;
  if (!ParseProfile(bytes, root, error)) {
    if (error.line < 1 || error.expected.empty() || !root.Empty()) std::abort();
    return 0;
  }
  const std::string text = FormatProfile(root);
  ProfileSection again;
  if (!ParseProfile(text, again, error) || !SameContent(root, again) || FormatProfile(again) != text) std::abort();
  return 0;
}
