/*
 * Reads and writes numbers of one, two or four bytes through two shared helpers that work byte by
 * byte, so the host's byte order does not matter.
 */
#include "updater/file_words.h"

#include <cstring>

namespace {

bool ReadLittleEndian(InFile& file, int bytes, uint32_t& value) {
  uint8_t buffer[4];
  const size_t got = file.Read(buffer, static_cast<size_t>(bytes));
  // Fills the bytes that were not read: a two-byte read with only 34 left gives 0xFF34 and returns
  // false.
  std::memset(buffer + got, 0xFF, sizeof buffer - got);
  value = 0;
  // Starts at the last byte, which is the highest: 34 12 becomes 0x1234.
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | buffer[i];
  return got == static_cast<size_t>(bytes);
}

bool WriteLittleEndian(OutFile& file, int bytes, uint32_t value) {
  uint8_t buffer[4];
  for (int i = 0; i < bytes; ++i) buffer[i] = static_cast<uint8_t>(value >> (8 * i));
  return file.Write(buffer, static_cast<size_t>(bytes));
}

}  // namespace

bool FileReadU8(InFile& file, uint8_t& value) {
  uint32_t wide;
  const bool ok = ReadLittleEndian(file, 1, wide);
  // Only the low byte was read, so narrowing loses nothing.
  value = static_cast<uint8_t>(wide);
  return ok;
}

bool FileReadU16(InFile& file, uint16_t& value) {
  uint32_t wide;
  const bool ok = ReadLittleEndian(file, 2, wide);
  value = static_cast<uint16_t>(wide);
  return ok;
}

bool FileReadU32(InFile& file, uint32_t& value) { return ReadLittleEndian(file, 4, value); }
bool FileWriteU8(OutFile& file, uint8_t value) { return WriteLittleEndian(file, 1, value); }
bool FileWriteU16(OutFile& file, uint16_t value) { return WriteLittleEndian(file, 2, value); }
bool FileWriteU32(OutFile& file, uint32_t value) { return WriteLittleEndian(file, 4, value); }
