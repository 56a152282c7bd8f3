#pragma once

#include <cstddef>
#include <cstdio>

#include "record/out_stream.h"

// An OutStream into a file, standard output ("-") or standard error ("--").
// Text is written the way record files have always been written: every LF
// goes out as CR LF.
class OutFileStream : public OutStream {
 public:
  OutFileStream() = default;
  ~OutFileStream() override { OutFileStream::Close(); }

  // Creates the file at a path of the system's form; 0, or -1.
  int Open(const char* path);
  // 0, or -1 when anything written since Open failed to reach the file.
  // Standard output and standard error stay open.
  virtual int Close();
  bool IsOpen() const { return file_ != nullptr; }

  int Puts(const char* text) override;
  int Putc(int byte) override;

 protected:
  // Writes the bytes without line-end translation; false when they failed.
  bool WriteRaw(const char* bytes, std::size_t n);

 private:
  bool WriteText(const char* bytes, std::size_t n);

  std::FILE* file_ = nullptr;
  bool closesFile_ = false;  // not for standard output and standard error
  bool failed_ = false;
};
