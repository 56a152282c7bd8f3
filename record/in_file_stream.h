#pragma once

#include <cstdio>

#include "record/in_stream.h"

// An InStream over a file. In text mode a CR LF pair reads as one LF, so the
// readers see the same lines in files written with either line end.
class InFileStream : public InStream {
 public:
  enum Mode { kText, kBinary };

  InFileStream() = default;
  ~InFileStream() override { Close(); }

  // Opens the file at a path of the system's form; 0, or -1 when it cannot
  // be opened. kBinary reads the bytes as they are.
  int Open(const char* path, Mode mode = kText);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  void Unget(int byte) override;
  bool Eof() const override;

 protected:
  int GetByte() override;
  void RewindData() override;

 private:
  void PushBack(int byte);

  // Room for the bytes put back and the byte looked at after a CR.
  static constexpr int kPushbackRoom = 4;

  std::FILE* file_ = nullptr;
  bool text_ = true;
  unsigned char pushback_[kPushbackRoom] = {};
  int pushbackCount_ = 0;
};
