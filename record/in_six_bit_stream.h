#pragma once

#include "record/in_file_stream.h"

// An InStream that reads the bytes wrapped in a .ckf file's six-bit text.
class InSixBitStream : public InFileStream {
 public:
  // Opens the file at a path of the system's form; 0, or -1.
  int Open(const char* path);

  void Unget(int byte) override;
  bool Eof() const override;

 protected:
  int GetByte() override;
  void RewindData() override;

 private:
  // One refill decodes up to 1,024 characters into the end of the buffer;
  // the bytes in front of them are room for Unget.
  static constexpr int kChunkChars = 1024;
  static constexpr int kUngetRoom = 4;
  static constexpr int kBufferSize = kUngetRoom + kChunkChars / 4 * 3;  // 772

  int Refill();

  unsigned char buffer_[kBufferSize] = {};
  int position_ = kBufferSize;  // kBufferSize: used up
};
