#include "platform/native_path.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The name in folder that equals name but for ASCII case, the first in byte
// order, or nothing.
std::optional<std::string> FindFolded(const fs::path& folder, std::string_view name) {
  std::optional<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualIgnoringAsciiCase(entry, name) && (!found || entry < *found)) found = std::move(entry);
  }
  return found;
}

// Walks the components of a path that does not exist as written, taking the
// case-folded entry wherever the written name is missing.
std::string FoldCase(std::string_view path) {
  std::string result;
  bool searching = true;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, slash - start);
    const std::string folder = result;
    result += name;
    if (searching && !name.empty() && !Exists(result)) {
      auto folded = FindFolded(folder, name);
      searching = folded.has_value();
      if (folded) result = folder + *folded;
    }
    if (slash < path.size()) result += '/';
    start = slash + 1;
  }
  return result;
}

}  // namespace

std::string NativePath(std::string_view systemPath) {
  // Converted first, so that a backslash trail byte of a CP932 character is
  // no separator.
  std::string path = Cp932ToUtf8(systemPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return Exists(path) ? path : FoldCase(path);
}

std::optional<std::string> SystemPath(std::string_view nativePath) {
  if (nativePath.find('\\') != std::string_view::npos) return std::nullopt;
  std::string path = Utf8ToCp932(nativePath);
  if (Cp932ToUtf8(path) != nativePath) return std::nullopt;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::optional<std::string> InstallFolder() {
  std::string folder;
  if (const char* overridden = std::getenv("SHOGI_INSTALL_DIR"); overridden && *overridden) {
    folder = overridden;
  } else {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return std::nullopt;
    folder = exe.parent_path().string();
  }
  if (folder.back() != '/') folder += '/';
  return SystemPath(folder);
}
