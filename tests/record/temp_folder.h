#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/native_path.h"

// A fresh folder per test for the files the streams read and write, with the
// paths in both forms: native for the test, the system's form for the code.
class TempFolder {
 public:
  explicit TempFolder(std::string_view name)
      : root_(std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~TempFolder() { std::filesystem::remove_all(root_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Native(std::string_view file) const { return (root_ / file).string(); }
  std::string System(std::string_view file) const { return SystemPath(Native(file)).value(); }

  void Write(std::string_view file, std::string_view bytes) const {
    std::ofstream(Native(file), std::ios::binary) << bytes;
  }
  std::string Read(std::string_view file) const {
    std::ifstream in(Native(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path root_;
};
