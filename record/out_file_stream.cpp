/*
 * Writes text to a file or a standard stream, turning each LF into CR LF. Puts and Putc go through
 * WriteText, which splits at line ends and passes the pieces to WriteRaw. A short write there sets
 * a flag that lasts until the next Open, and Close reports it.
 */
#include "record/out_file_stream.h"

#include <cstring>
#include <string>

#include "platform/native_path.h"

int OutFileStream::Open(const char* path) {
  Close();
  failed_ = false;
  if (std::strcmp(path, "-") == 0 || std::strcmp(path, "--") == 0) {
    file_ = path[1] == '\0' ? stdout : stderr;
    closesFile_ = false;
  } else {
    file_ = std::fopen(NativePath(path).c_str(), "wb");
    closesFile_ = true;
  }
  return file_ != nullptr ? 0 : -1;
}

int OutFileStream::Close() {
  if (file_ == nullptr) return 0;
  bool ok = !failed_ && std::fflush(file_) == 0;
  // The fclose call stands first so that the file is closed even when a write or the flush has
  // failed.
  if (closesFile_) ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok ? 0 : -1;
}

int OutFileStream::Puts(const char* text) {
  if (file_ == nullptr) return -1;
  const std::size_t n = std::strlen(text);
  return WriteText(text, n) ? static_cast<int>(n) : -1;
}

int OutFileStream::Putc(int byte) {
  if (file_ == nullptr) return -1;
  const char c = static_cast<char>(byte);
  return WriteText(&c, 1) ? static_cast<unsigned char>(c) : -1;
}

bool OutFileStream::WriteText(const char* bytes, std::size_t n) {
  bool ok = true;
  while (n > 0) {
    // "a\nb" goes out as "a", CR LF, "b"; a CR already before the LF is kept, giving two.
    const void* newline = std::memchr(bytes, '\n', n);
    const std::size_t run =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - bytes) : n;
    ok = WriteRaw(bytes, run) && ok;
    if (newline == nullptr) break;
    ok = WriteRaw("\r\n", 2) && ok;
    bytes += run + 1;
    n -= run + 1;
  }
  return ok;
}

bool OutFileStream::WriteRaw(const char* bytes, std::size_t n) {
  if (file_ == nullptr) return false;
  if (std::fwrite(bytes, 1, n, file_) != n) failed_ = true;
  return !failed_;
}
