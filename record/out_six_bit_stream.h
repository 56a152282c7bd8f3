#pragma once

#include "record/out_file_stream.h"

// An OutStream that wraps every byte in the printable six-bit text of .ckf
// files; Close writes the last one or two pending bytes.
class OutSixBitStream : public OutFileStream {
 public:
  OutSixBitStream() = default;
  ~OutSixBitStream() override { OutSixBitStream::Close(); }

  int Open(const char* path);
  int Close() override;

  // Return the number of bytes taken, or -1 without a file.
  int Puts(const char* text) override;
  int Putc(int byte) override;

 private:
  void PutByte(unsigned char byte);

  unsigned char pending_[3] = {};
  int pendingCount_ = 0;
};
