#pragma once

#include <filesystem>
#include <optional>

// Replacing a file only once its new content is written whole.

// The file a path names, through any symbolic links: a save replaces that
// file and keeps the links.
std::filesystem::path LinkTarget(std::filesystem::path path);

// A fresh file of a unique name in the folder of the file it is to replace,
// removed unless it replaced it.
class TemporaryFile {
 public:
  // Made with the permissions of target where it exists, else those a new
  // file gets; nothing when the folder takes no new file.
  static std::optional<TemporaryFile> Beside(const std::filesystem::path& target);

  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  TemporaryFile(TemporaryFile&& other) noexcept;
  ~TemporaryFile();

  const std::filesystem::path& Path() const { return path_; }
  // Renames the file over target; false (the file still there, to be
  // removed) when it cannot.
  bool Replace(const std::filesystem::path& target);

 private:
  explicit TemporaryFile(std::filesystem::path made) : path_(std::move(made)) {}

  std::filesystem::path path_;
};
