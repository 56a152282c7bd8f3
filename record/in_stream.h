#pragma once

class SjString;

// The byte source of the record readers: a plain file or the six-bit wrapped
// text of a .ckf file. Every read operation works on GetByte, so a reader
// never knows which of the two it is reading.
class InStream {
 public:
  InStream() = default;
  InStream(const InStream&) = delete;
  InStream& operator=(const InStream&) = delete;
  virtual ~InStream() = default;

  // Reads one whole line, its newline kept, into line (replacing its text);
  // 0, or -1 when nothing could be read. The text ends at a NUL byte.
  int ReadLine(SjString& line);
  // Reads at most size - 1 bytes up to and including a newline and ends them
  // with a NUL; the buffer, or nullptr when no byte could be read.
  char* Gets(char* buffer, int size);
  // Reads up to n bytes; returns how many.
  int Read(void* buffer, int n);
  // Puts one byte back in front of the read position.
  virtual void Unget(int byte) = 0;
  // Back to the start of the data.
  void Rewind();
  // True at the end of the data or without an open file.
  virtual bool Eof() const = 0;

  // The number of lines ReadLine has given since the start of the data, so
  // that a reader can tell where it stopped.
  int LineNumber() const { return lines_; }

 protected:
  // The next byte (0-255), or -1 at the end of the data.
  virtual int GetByte() = 0;
  virtual void RewindData() = 0;

 private:
  // Gets, returning the number of bytes read.
  int GetBytes(char* buffer, int size);

  int lines_ = 0;
};
