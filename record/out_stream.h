#pragma once

// The byte sink of the record writers: a plain file or the six-bit wrapping
// of a .ckf file. Numbers are written in a style chosen with SetFormat.
class OutStream {
 public:
  // What SetFormat sets.
  enum Format { kFormatWidth = 0, kFormatStyle = 1 };
  enum NumberStyle { kAsciiDigits = 0, kKanjiNumerals = 1, kZenkakuDigits = 2 };

  OutStream() = default;
  OutStream(const OutStream&) = delete;
  OutStream& operator=(const OutStream&) = delete;
  virtual ~OutStream() = default;

  // Write the text / one byte; -1 when nothing can be written.
  virtual int Puts(const char* text) = 0;
  virtual int Putc(int byte) = 0;
  // Writes n in the current style: kanji numerals, full-width digits, or
  // ASCII digits right-aligned in the width when the width is above 0.
  int PutNumber(int n);
  // kFormatWidth sets the width (-1 none), kFormatStyle the NumberStyle;
  // any other `which` changes nothing.
  void SetFormat(int which, int value);

 private:
  int width_ = -1;
  int style_ = kAsciiDigits;
};
