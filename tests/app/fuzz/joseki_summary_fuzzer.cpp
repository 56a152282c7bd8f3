// Arbitrary bytes as data\josekimemo.dat, searched for every lesson: no
// fault, and a summary found is made of whole "\r\n\r\n"-ended lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/app_settings.h"
#include "app/joseki_dojo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view memo(reinterpret_cast<const char*>(data), size);
  for (int strategy = 0; strategy < kJosekiStrategies; ++strategy) {
    for (int lesson = 0; lesson < kJosekiPanels; ++lesson) {
      const std::optional<std::string> summary = JosekiSummary(memo, strategy, lesson);
      if (summary && !summary->empty() && !summary->ends_with("\r\n\r\n")) std::abort();
    }
  }
  return 0;
}
