/*
 * Lets a save write to a temporary file and then rename it over the real one. The caller resolves
 * links first, creates the file beside the result, writes to its path and calls Replace last; if
 * that is not reached or fails, the destructor deletes the file.
 */
#include "record/replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

std::filesystem::path LinkTarget(std::filesystem::path path) {
  // The limit ends the walk when links form a circle.
  constexpr int kMostLinks = 40;
  std::error_code error;
  for (int i = 0; i < kMostLinks && std::filesystem::is_symlink(path, error); ++i) {
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;
}

std::optional<TemporaryFile> TemporaryFile::Beside(const std::filesystem::path& target) {
  // The same folder keeps both names on one file system, which rename needs.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string name = (folder / ".kifu-save-XXXXXX").string();
  const int fd = mkstemp(name.data());
  if (fd < 0) return std::nullopt;
  TemporaryFile file{std::filesystem::path(name)};
  struct stat existing {};
  // The mask can only be read by setting it, so it is put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  const mode_t mode = stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666 & ~mask;
  const bool ok = fchmod(fd, mode) == 0;
  close(fd);
  if (!ok) return std::nullopt;
  return file;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TemporaryFile::~TemporaryFile() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove(path_, error);
}

bool TemporaryFile::Replace(const std::filesystem::path& target) {
  std::error_code error;
  std::filesystem::rename(path_, target, error);
  if (error) return false;
  path_.clear();
  return true;
}
