/*
 * Checks a record index by parsing it into a tree, listing each entry with its depth as
 * indentation, and loading the records that the leaves name from the folder of the index. The
 * result is good when no record has failed to load.
 */
#include "tools/data_check/kifu_index_kind.h"

#include <filesystem>
#include <optional>

#include "app/kifu_index.h"
#include "platform/native_path.h"
#include "platform/text_encoding.h"
#include "record/kifu.h"
#include "record/kifu_file.h"
#include "record/kifu_format.h"

namespace {

// Counts the steps up to a root, whose parent is negative; the parent links must therefore form no
// loop.
int Depth(const KifuIndex& index, int entry) {
  int depth = 0;
  for (int f = index.entries[entry].parent; f >= 0; f = index.entries[f].parent) ++depth;
  return depth;
}

// The folder of the index file in the system's form, with its '\\'.
std::optional<std::string> FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
  // The closing slash lets a record name be appended directly to the result.
  return SystemPath(folder.string() + "/");
}

bool RecordLoads(const std::string& systemPath) {
  Kifu kifu;
  return ReadKifuFile(kifu, systemPath.c_str(), kKifuFormatByExtension, false).Ok();
}

DataCheckResult CheckKifuIndex(const std::string& path, const std::string& bytes) {
  const std::optional<std::string> folder = FolderOf(path);
  if (!folder) return {false, {}, "the folder has no path in the system's form", {}};
  const KifuIndex index = ParseKifuIndex(bytes, *folder, "");
  DataCheckResult result;
  int nodes = 0;
  for (int i = 0; i < static_cast<int>(index.entries.size()); ++i) {
    const KifuIndexEntry& e = index.entries[i];
    // Two spaces for each level: an entry below two folders is indented by 4.
    std::string line(2 * Depth(index, i), ' ');
    if (e.IsFolder()) {
      ++nodes;
      line += "node " + Cp932ToUtf8(e.title) + " " + std::to_string(e.count);
    } else {
      const std::string& file = index.files[e.file];
      line += "leaf " + Cp932ToUtf8(e.title) + " " + Cp932ToUtf8(file);
      // After the first failure no further record is loaded, so the reason names the first bad
      // one, while the listing still runs to the end.
      if (result.reason.empty() && !RecordLoads(*folder + file)) {
        result.reason = "the record " + Cp932ToUtf8(file) + " does not load";
      }
    }
    result.listing += line + "\n";
  }
  result.ok = result.reason.empty();
  if (result.ok) {
    // Folders are counted in the loop, whereas the leaves are taken from the number of record
    // names in the index.
    result.summary = "nodes " + std::to_string(nodes) + " leaves " + std::to_string(index.files.size());
  }
  return result;
}

}  // namespace

const DataFileKind kKifuIndexKind = {
    [](std::string_view name) { return name.ends_with(".dir"); },
    CheckKifuIndex,
};
