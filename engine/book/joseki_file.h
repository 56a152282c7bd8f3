#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// A whole book file in memory with a read position. Nothing is ever read
// past the end: a read that does not fit gives all ones (0xFF, 0xFFFF,
// 0xFFFFFFFF) and leaves the position where it was.
struct JosekiFile {
  size_t pos = 0;
  std::vector<uint8_t> data;

  size_t Remaining() const { return data.size() - pos; }
};

// The file read whole, or null when it cannot be opened or read. The path is
// in the system's form.
std::unique_ptr<JosekiFile> JosekiFileOpen(std::string_view systemPath);
JosekiFile JosekiFileFromBytes(std::span<const uint8_t> bytes);

// Reads up to count items of size bytes, whole items only; the bytes read.
size_t JosekiFileRead(JosekiFile& file, void* buffer, size_t size, size_t count);
uint8_t JosekiFileU8(JosekiFile& file);
uint16_t JosekiFileU16(JosekiFile& file);
uint32_t JosekiFileU32(JosekiFile& file);
