/*
 * Implements the file interfaces with C streams for the contents and std::filesystem for names and
 * folders. OpenRead and OpenWrite give each stream to an object that owns it and closes it when
 * destroyed. Failures come back as null, false or a short count, because the filesystem calls here
 * take an error code.
 */
#include "updater/file_system.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

class StdInFile final : public InFile {
 public:
  StdInFile(std::FILE* file, uint64_t size) : file_(file), remaining_(size) {}
  ~StdInFile() override { std::fclose(file_); }

  size_t Read(void* buffer, size_t n) override {
    const size_t got = std::fread(buffer, 1, n, file_);
    // The size was taken before the file was opened. If the file has grown since, more bytes may
    // arrive than were counted, and the limit keeps the unsigned count from wrapping below zero.
    remaining_ -= std::min<uint64_t>(got, remaining_);
    return got;
  }
  uint64_t Remaining() override { return remaining_; }

 private:
  std::FILE* file_;
  uint64_t remaining_;
};

class StdOutFile final : public OutFile {
 public:
  explicit StdOutFile(std::FILE* file) : file_(file) {}
  ~StdOutFile() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  bool Write(const void* data, size_t n) override { return n == 0 || std::fwrite(data, 1, n, file_) == n; }
  bool Close() override {
    // Data may sit in the stream's buffer until now, so a full disk can first show here; ferror
    // also recalls an earlier failed write.
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    // Keeps the destructor from closing the stream a second time.
    file_ = nullptr;
    return flushed && closed;
  }

 private:
  std::FILE* file_;
};

}  // namespace

std::unique_ptr<InFile> PosixFileSystem::OpenRead(const std::string& path) {
  std::error_code ec;
  // On Linux fopen can open a folder for reading, so anything but a regular file, or a link to
  // one, is turned away first.
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  const uint64_t size = std::filesystem::file_size(path, ec);
  if (ec) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  return std::make_unique<StdInFile>(file, size);
}

std::unique_ptr<OutFile> PosixFileSystem::OpenWrite(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return nullptr;
  return std::make_unique<StdOutFile>(file);
}

bool PosixFileSystem::Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, which is why a dangling link counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

bool PosixFileSystem::Remove(const std::string& path) {
  std::error_code ec;
  // With nothing under the name, remove returns false without an error, and so does this.
  return std::filesystem::remove(path, ec) && !ec;
}

bool PosixFileSystem::CreateFolder(const std::string& path, bool& created) {
  std::error_code ec;
  // create_directory returns false without an error when the folder is already there; the next
  // line then confirms that the name is a folder.
  created = std::filesystem::create_directory(path, ec);
  return !ec && std::filesystem::is_directory(path, ec);
}
