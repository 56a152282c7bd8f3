/*
 * Serves the updater's file interface from a map of strings. Readers work on their own copy of the
 * bytes, while writers append straight into the map's entry, so a file's content is visible before
 * Close.
 */
#include "tests/updater/fuzz/memory_files.h"

#include <algorithm>
#include <cstring>

namespace {

class MemoryIn final : public InFile {
 public:
  explicit MemoryIn(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t Read(void* buffer, size_t n) override {
    // Clamping to what is left gives a short count at the end and 0 after it.
    const size_t got = std::min(n, bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, got);
    pos_ += got;
    return got;
  }
  uint64_t Remaining() override { return bytes_.size() - pos_; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

class MemoryOut final : public OutFile {
 public:
  explicit MemoryOut(std::string& target) : target_(target) { target_.clear(); }
  bool Write(const void* data, size_t n) override {
    target_.append(static_cast<const char*>(data), n);
    return true;
  }
  bool Close() override { return true; }

 private:
  // Refers to a string inside the map, so that entry must not be erased while the writer is in
  // use; adding other entries leaves the reference valid.
  std::string& target_;
};

}  // namespace

std::unique_ptr<InFile> MemoryFiles::OpenRead(const std::string& path) {
  const auto it = files.find(path);
  if (it == files.end()) return nullptr;
  return std::make_unique<MemoryIn>(it->second);
}

std::unique_ptr<OutFile> MemoryFiles::OpenWrite(const std::string& path) {
  return std::make_unique<MemoryOut>(files[path]);
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
  const auto it = files.find(from);
  if (it == files.end()) return false;
  // Taking the bytes out and erasing first keeps the content even when both names are equal; an
  // existing target is replaced.
  std::string bytes = std::move(it->second);
  files.erase(it);
  files[to] = std::move(bytes);
  return true;
}
