/*
 * Serves a file's bytes one at a time, first those put back, then those of the file.
 */
#include "record/in_file_stream.h"

#include <string>

#include "platform/native_path.h"

int InFileStream::Open(const char* path, Mode mode) {
  Close();
  // Binary even for text, so that the C library translates nothing and GetByte alone handles CR
  // LF.
  file_ = std::fopen(NativePath(path).c_str(), "rb");
  text_ = mode == kText;
  return file_ != nullptr ? 0 : -1;
}

void InFileStream::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  pushbackCount_ = 0;
}

int InFileStream::GetByte() {
  if (pushbackCount_ > 0) return pushback_[--pushbackCount_];
  if (file_ == nullptr) return -1;
  const int c = std::getc(file_);
  if (c == EOF) return -1;
  if (c == '\r' && text_) {
    const int next = std::getc(file_);
    if (next == '\n') return '\n';
    if (next != EOF) PushBack(next);  // a lone CR stays
  }
  return c;
}

void InFileStream::Unget(int byte) { PushBack(byte); }

// Last in, first out; a byte beyond the room is dropped.
void InFileStream::PushBack(int byte) {
  if (file_ != nullptr && pushbackCount_ < kPushbackRoom)
    pushback_[pushbackCount_++] = static_cast<unsigned char>(byte);
}

// feof turns true only after a read has met the end, so this is still false right after the last
// byte.
bool InFileStream::Eof() const { return file_ == nullptr || (pushbackCount_ == 0 && std::feof(file_) != 0); }

void InFileStream::RewindData() {
  pushbackCount_ = 0;
  if (file_ != nullptr) std::rewind(file_);
}
