/*
 * Decodes six-bit text into bytes, a chunk at a time, taking the characters from InFileStream.
 * Decoded bytes sit at the end of buffer_ and position_ moves through them; at kBufferSize the
 * next read refills.
 */
#include "record/in_six_bit_stream.h"

#include "record/six_bit.h"

int InSixBitStream::Open(const char* path) {
  position_ = kBufferSize;
  return InFileStream::Open(path, kText);
}

int InSixBitStream::GetByte() {
  if (!IsOpen()) return -1;
  if (position_ < kBufferSize) return buffer_[position_++];
  return Refill();
}

// Decodes the next characters of the file; the first byte, or -1 when they
// do not make one whole byte.
int InSixBitStream::Refill() {
  unsigned char bytes[kChunkChars / 4 * 3];
  int count = 0;
  unsigned bits = 0;
  int bitCount = 0;
  for (int read = 0; read < kChunkChars; ++read) {
    // The qualified name matters: a plain GetByte would call this class's own and recurse.
    const int c = InFileStream::GetByte();
    if (c < 0) break;
    // Two characters make 12 bits: 8 leave as a byte and 4 wait, so four characters give three
    // bytes.
    bits = (bits << 6) | static_cast<unsigned>(six_bit::Value(c));
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes[count++] = static_cast<unsigned char>(bits >> bitCount);
      bits &= (1u << bitCount) - 1;
    }
  }
  if (count == 0) return -1;
  // A short chunk also ends at kBufferSize: 3 bytes start at 769.
  position_ = kBufferSize - count;
  for (int i = 0; i < count; ++i) buffer_[position_ + i] = bytes[i];
  return buffer_[position_++];
}

void InSixBitStream::Unget(int byte) {
  if (position_ > 0) buffer_[--position_] = static_cast<unsigned char>(byte);
}

bool InSixBitStream::Eof() const { return !IsOpen() || (InFileStream::Eof() && position_ == kBufferSize); }

void InSixBitStream::RewindData() {
  position_ = kBufferSize;
  InFileStream::RewindData();
}
