#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "record/in_stream.h"
#include "record/out_stream.h"

// Streams over bytes in memory, for the tests, fuzzers and benchmarks of the
// record readers and writers. The bytes pass unchanged both ways.
class MemoryInStream : public InStream {
 public:
  explicit MemoryInStream(std::string_view bytes) : bytes_(bytes) {}

  void Unget(int byte) override {
    if (position_ > 0) {
      bytes_[--position_] = static_cast<char>(byte);
    } else {
      bytes_.insert(bytes_.begin(), static_cast<char>(byte));
    }
  }
  bool Eof() const override { return position_ >= bytes_.size(); }

 protected:
  int GetByte() override { return Eof() ? -1 : static_cast<unsigned char>(bytes_[position_++]); }
  void RewindData() override { position_ = 0; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

class MemoryOutStream : public OutStream {
 public:
  int Puts(const char* text) override {
    bytes_ += text;
    return static_cast<int>(std::strlen(text));
  }
  int Putc(int byte) override {
    bytes_ += static_cast<char>(byte);
    return byte & 0xFF;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
