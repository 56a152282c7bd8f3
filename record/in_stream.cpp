#include "record/in_stream.h"

#include <cstring>

#include "record/sj_string.h"

int InStream::ReadLine(SjString& line) {
  // Pieces of up to 255 bytes until one ends with the newline. The text stops
  // at a NUL byte, which an SjString cannot hold; the line is read to its end.
  constexpr int kPiece = 256;
  char piece[kPiece];
  int n = GetBytes(piece, kPiece);
  if (n == 0) {
    line.Empty();
    return -1;
  }
  line.Assign(piece);
  bool cut = std::strlen(piece) < static_cast<size_t>(n);
  while (n == kPiece - 1 && piece[n - 1] != '\n') {
    n = GetBytes(piece, kPiece);
    if (n == 0) break;
    if (!cut) line.Append(piece);
    cut = cut || std::strlen(piece) < static_cast<size_t>(n);
  }
  ++lines_;
  return 0;
}

char* InStream::Gets(char* buffer, int size) { return GetBytes(buffer, size) == 0 ? nullptr : buffer; }

int InStream::GetBytes(char* buffer, int size) {
  if (size <= 0) return 0;
  int n = 0;
  while (n < size - 1) {
    const int c = GetByte();
    if (c < 0) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n;
}

int InStream::Read(void* buffer, int n) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  int read = 0;
  while (read < n) {
    const int c = GetByte();
    if (c < 0) break;
    bytes[read++] = static_cast<unsigned char>(c);
  }
  return read;
}

void InStream::Rewind() {
  lines_ = 0;
  RewindData();
}
