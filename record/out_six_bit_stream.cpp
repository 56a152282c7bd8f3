/*
 * Packs bytes into six-bit characters, three bytes to four characters, and sends them through
 * WriteRaw so that no line-end translation touches them. Up to two bytes wait in pending_ between
 * calls, so the text is complete only after Close.
 */
#include "record/out_six_bit_stream.h"

#include <cstring>

#include "record/six_bit.h"

// The base Open calls the virtual Close, so bytes pending for an earlier file are written there
// before the new one opens.
int OutSixBitStream::Open(const char* path) { return OutFileStream::Open(path); }

int OutSixBitStream::Close() {
  if (IsOpen() && pendingCount_ > 0) {
    const unsigned b0 = pending_[0];
    const unsigned b1 = pendingCount_ > 1 ? pending_[1] : 0;
    const char chars[3] = {six_bit::Char(static_cast<int>(b0 >> 2)),
                           six_bit::Char(static_cast<int>(((b0 & 3) << 4) | (b1 >> 4))),
                           six_bit::Char(static_cast<int>((b1 & 15) << 2))};
    // One pending byte gives two characters and two give three, without padding.
    WriteRaw(chars, static_cast<std::size_t>(pendingCount_) + 1);
  }
  pendingCount_ = 0;
  return OutFileStream::Close();
}

int OutSixBitStream::Puts(const char* text) {
  if (!IsOpen()) return -1;
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < n; ++i) PutByte(static_cast<unsigned char>(text[i]));
  return static_cast<int>(n);
}

int OutSixBitStream::Putc(int byte) {
  if (!IsOpen()) return -1;
  PutByte(static_cast<unsigned char>(byte));
  return byte & 0xFF;
}

void OutSixBitStream::PutByte(unsigned char byte) {
  pending_[pendingCount_++] = byte;
  if (pendingCount_ < 3) return;
  const unsigned b0 = pending_[0], b1 = pending_[1], b2 = pending_[2];
  const char chars[4] = {
      six_bit::Char(static_cast<int>(b0 >> 2)), six_bit::Char(static_cast<int>(((b0 & 3) << 4) | (b1 >> 4))),
      six_bit::Char(static_cast<int>(((b1 & 15) << 2) | (b2 >> 6))), six_bit::Char(static_cast<int>(b2 & 63))};
  // Bytes 65, 66, 67 become the values 16, 20, 9, 3. A failed write shows only in the result of
  // Close.
  WriteRaw(chars, sizeof chars);
  pendingCount_ = 0;
}
