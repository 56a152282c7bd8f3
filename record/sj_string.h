#pragma once

#include <cstdint>

#include "platform/cp932_char.h"

// The program's string of Shift-JIS (CP932) bytes. A lead byte starts a
// two-byte character (platform/cp932_char.h); trimming, splitting and
// searching step over such characters whole, so a trail byte is never taken
// for ASCII, and a half-width katakana is a character of one byte.
//
// An empty string that owns nothing points at one shared, never written,
// one-byte buffer; an owned buffer always has room for the text and its NUL.
class SjString {
 public:
  SjString() = default;
  SjString(const char* text);  // NOLINT: implicit, strings are built from literals everywhere
  SjString(const SjString& other);
  SjString(SjString&& other) noexcept;
  SjString& operator=(const SjString& other);
  SjString& operator=(SjString&& other) noexcept;
  ~SjString();

  const char* Text() const { return text_; }
  int Length() const { return length_; }
  int Capacity() const { return capacity_; }
  bool IsEmpty() const { return length_ == 0; }
  bool OwnsBuffer() const { return capacity_ != 0; }
  friend bool operator==(const SjString& a, const SjString& b);
  // Whether two texts differ; an empty or absent text equals an empty string.
  static bool Differs(const char* a, const char* b);

  void Empty();
  // Discards the text and makes room for n bytes (n = 0: the shared buffer).
  void Alloc(int n);
  // Grows the buffer to n bytes, keeping the text.
  void Reserve(int n);
  // A null source empties the string. The source must not lie in this buffer.
  void Assign(const char* text);
  void Assign(const SjString& other);
  void Append(const char* text);
  void AppendInt(int n);

  // Remove the trailing / leading run of blanks; true when something went.
  bool TrimRight();
  bool TrimLeft();
  // Removes the first n bytes (clipped to the length); returns how many.
  int Delete(int n);
  // Cuts the string before the first occurrence of separator and puts what
  // follows it into rest; -1 (string unchanged, rest empty) when absent.
  int Split(const char* separator, SjString& rest);
  // The same, matching the separator at character starts only.
  int SplitSj(const char* separator, SjString& rest);
  // The first character start at or after start whose first byte is `byte`.
  int Find(char byte, int start = 0) const;

  void SetKanjiNumber(int n);
  void SetZenkakuNumber(int n);
  void AppendKanjiNumber(int n);
  void AppendZenkakuNumber(int n);

 private:
  void Replace(char* buffer, int capacity);
  void Truncate(int length);
  int SplitAt(int position, int separatorLength, SjString& rest);

  // Constant-initialised, so it exists before any start-up code runs.
  static inline constinit char shared_empty_[1] = {};

  char* text_ = shared_empty_;
  int32_t length_ = 0;
  int32_t capacity_ = 0;
};

// True for a byte that starts a two-byte Shift-JIS character (not for the
// single-byte half-width katakana).
constexpr bool IsSjLeadByte(char c) { return IsCp932LeadByte(c); }
