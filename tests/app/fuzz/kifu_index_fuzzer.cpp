// Arbitrary bytes as a record index: no fault, and the tree holds together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/kifu_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const KifuIndex index = ParseKifuIndex(text, "k\\", "k\\a.kif");
  int records = 0;
  for (int i = 0; i < static_cast<int>(index.entries.size()); ++i) {
    const KifuIndexEntry& e = index.entries[i];
    int depth = 0;
    // Entries are checked in order, so a parent that lies earlier has had its own parent checked,
    // and the walk to the top must end.
    for (int f = e.parent; f >= 0; f = index.entries[f].parent) {
      if (f >= i || !index.entries[f].IsFolder() || ++depth > kKifuIndexMaxDepth) std::abort();
    }
    // Records must be numbered in order of appearance, so `file` doubles as the running record
    // count.
    if (e.IsFolder() ? e.count < 1 : e.file != records++) std::abort();
  }
  if (records != static_cast<int>(index.files.size())) std::abort();
  // The previous path is "k\\" plus "a.kif", so a preselected record must carry exactly "a.kif".
  if (index.preselected >= 0 && index.files[index.entries[index.preselected].file] != "a.kif") std::abort();
  return 0;
}
