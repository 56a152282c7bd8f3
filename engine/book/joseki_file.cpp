/*
 * Loads a file into memory in one go and serves little-endian numbers and raw blocks from it, each
 * successful read moving the shared position forward.
 */
#include "engine/book/joseki_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/native_path.h"

namespace {

// A little-endian value of `bytes` bytes, or all ones when it does not fit.
uint32_t ReadLittleEndian(JosekiFile& file, size_t bytes) {
  // Four bytes are a case apart because shifting a 32-bit value by 32 is undefined; for two bytes
  // the formula gives 65535.
  if (file.Remaining() < bytes) return bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(file.data[file.pos + i]) << (8 * i);
  file.pos += bytes;
  return value;
}

}  // namespace

std::unique_ptr<JosekiFile> JosekiFileOpen(std::string_view systemPath) {
  std::ifstream in(NativePath(systemPath), std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  // tellg gives -1 on failure, which the check below catches before the size is used.
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || !in) return nullptr;
  auto file = std::make_unique<JosekiFile>();
  file->data.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(file->data.data()), size);
  if (in.gcount() != size) return nullptr;
  return file;
}

JosekiFile JosekiFileFromBytes(std::span<const uint8_t> bytes) { return {0, {bytes.begin(), bytes.end()}}; }

size_t JosekiFileRead(JosekiFile& file, void* buffer, size_t size, size_t count) {
  if (size == 0) return 0;
  // Dividing the remainder avoids overflow in size * count. With 10 bytes left, five items of 4
  // bytes become two, so 8 bytes are read.
  const size_t bytes = std::min(count, file.Remaining() / size) * size;
  if (bytes > 0) std::memcpy(buffer, file.data.data() + file.pos, bytes);
  file.pos += bytes;
  return bytes;
}

uint8_t JosekiFileU8(JosekiFile& file) { return static_cast<uint8_t>(ReadLittleEndian(file, 1)); }
uint16_t JosekiFileU16(JosekiFile& file) { return static_cast<uint16_t>(ReadLittleEndian(file, 2)); }
uint32_t JosekiFileU32(JosekiFile& file) { return ReadLittleEndian(file, 4); }
