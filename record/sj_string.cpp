/*
 * Implements a NUL-terminated Shift-JIS string whose lengths and positions count bytes. An emptied
 * string points to a shared empty text with capacity 0; otherwise it owns a heap buffer whose
 * capacity includes the NUL. Buffers are freed in Replace alone, which leaves the length to its
 * caller. Trimming and the character-aware searches step from the start by whole characters, since
 * a second byte can look like an ASCII character.
 */
#include "record/sj_string.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/sj_literal.h"
#include "record/numerals.h"

namespace {

// Bytes of the character that starts at text[i]; a lead byte right before the
// end counts alone, so no scan ever steps over the NUL.
int CharLength(const char* text, int i, int length) { return IsSjLeadByte(text[i]) && i + 1 < length ? 2 : 1; }

bool IsBlankByte(unsigned char c) { return (c >= 1 && c <= 32) || c == 127; }

// Length of the blank character at text[i] (1, or 2 for the full-width
// space), or 0 when the character there is no blank.
int BlankLength(const char* text, int i, int length) {
  if (CharLength(text, i, length) == 2) {
    // The full-width space is the byte pair 81 40.
    return static_cast<unsigned char>(text[i]) == 0x81 && text[i + 1] == 0x40 ? 2 : 0;
  }
  return IsBlankByte(static_cast<unsigned char>(text[i])) ? 1 : 0;
}

char* NewBuffer(int capacity) {
  char* buffer = new char[static_cast<size_t>(capacity)];
  buffer[0] = '\0';
  return buffer;
}

// One group of 1-9999 in kanji: 千, 百 and 十 carry their digit only above 1.
void AppendKanjiGroup(SjString& out, int value) {
  static constexpr struct {
    int unit;
    const char* word;
  } kPlaces[] = {{1000, "千"_sj}, {100, "百"_sj}, {10, "十"_sj}};
  for (const auto& p : kPlaces) {
    // For 2015 the digits here are 2, 0 and 1, giving 二千 and 十; the last step adds 五.
    const int digit = value / p.unit % 10;
    if (digit > 1) out.Append(KanjiDigit(digit));
    if (digit > 0) out.Append(p.word);
  }
  if (value % 10 != 0) out.Append(KanjiDigit(value % 10));
}

}  // namespace

SjString::SjString(const char* text) { Assign(text); }

SjString::SjString(const SjString& other) {
  if (!other.IsEmpty()) Assign(other);
}

// The source is left as a valid empty string without a buffer, so its destructor frees nothing.
SjString::SjString(SjString&& other) noexcept
    : text_(std::exchange(other.text_, shared_empty_)), length_(std::exchange(other.length_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

SjString& SjString::operator=(const SjString& other) {
  if (this != &other) Assign(other);
  return *this;
}

SjString& SjString::operator=(SjString&& other) noexcept {
  if (this != &other) {
    // Emptying first means the swap hands the source an empty state. Without the self check,
    // moving a string to itself would erase it.
    Empty();
    std::swap(text_, other.text_);
    std::swap(length_, other.length_);
    std::swap(capacity_, other.capacity_);
  }
  return *this;
}

SjString::~SjString() { Empty(); }

bool operator==(const SjString& a, const SjString& b) {
  return a.length_ == b.length_ && std::memcmp(a.text_, b.text_, static_cast<size_t>(a.length_)) == 0;
}

// A null pointer compares as an empty text.
bool SjString::Differs(const char* a, const char* b) {
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") != 0;
}

// Takes ownership of `buffer`. The old text is gone afterwards, so callers that still need it copy
// it into the new buffer beforehand.
void SjString::Replace(char* buffer, int capacity) {
  if (OwnsBuffer()) delete[] text_;
  text_ = buffer;
  capacity_ = capacity;
}

void SjString::Truncate(int length) {
  // The shared empty text belongs to all empty strings and must not be written to.
  if (!OwnsBuffer()) return;
  text_[length] = '\0';
  length_ = length;
}

void SjString::Empty() {
  Replace(shared_empty_, 0);
  length_ = 0;
}

// Discards the text and makes room for n bytes, NUL included, so at most n - 1 bytes of text fit.
// A negative n changes nothing.
void SjString::Alloc(int n) {
  if (n < 0) return;
  if (n == 0) {
    Empty();
    return;
  }
  Replace(NewBuffer(n), n);
  length_ = 0;
}

// Unlike Alloc, this keeps the text. It never shrinks the buffer, and n again includes the NUL.
void SjString::Reserve(int n) {
  if (capacity_ >= n) return;
  char* buffer = NewBuffer(n);
  std::memcpy(buffer, text_, static_cast<size_t>(length_) + 1);
  Replace(buffer, n);
}

void SjString::Assign(const char* text) {
  if (text == nullptr) {
    Empty();
    return;
  }
  const int length = static_cast<int>(std::strlen(text));
  // The copy is made before the old buffer is freed, so `text` may point into this string.
  char* buffer = NewBuffer(length + 1);
  std::memcpy(buffer, text, static_cast<size_t>(length) + 1);
  Replace(buffer, length + 1);
  length_ = length;
}

void SjString::Assign(const SjString& other) {
  if (this == &other) return;
  if (other.IsEmpty()) {
    Empty();
    return;
  }
  // A buffer that is large enough is reused; the old text need not survive.
  if (capacity_ < other.length_ + 1) Replace(NewBuffer(other.length_ + 1), other.length_ + 1);
  std::memcpy(text_, other.text_, static_cast<size_t>(other.length_) + 1);
  length_ = other.length_;
}

void SjString::Append(const char* text) {
  if (text == nullptr || *text == '\0') return;
  const int added = static_cast<int>(std::strlen(text));
  const int needed = length_ + added + 1;
  if (capacity_ < needed) {
    // The source may be this string's own text: copy before the old buffer goes.
    char* buffer = NewBuffer(needed);
    std::memcpy(buffer, text_, static_cast<size_t>(length_));
    std::memcpy(buffer + length_, text, static_cast<size_t>(added) + 1);
    Replace(buffer, needed);
  } else {
    // The source may lie in this same buffer and overlap the target, which memcpy does not allow.
    std::memmove(text_ + length_, text, static_cast<size_t>(added) + 1);
  }
  length_ += added;
}

void SjString::AppendInt(int n) {
  // The longest int, "-2147483648", takes 12 bytes with its NUL.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", n);
  Append(digits);
}

// Scans forward, because from the end a byte 0x40 could be "@" or half of a full-width space.
// runStart marks the current run of blanks and is dropped at the next other character: in "A B"
// plus two spaces it is 1, then -1, then 3, where the text is cut.
bool SjString::TrimRight() {
  int runStart = -1;
  for (int i = 0; i < length_;) {
    const int blank = BlankLength(text_, i, length_);
    if (blank == 0) {
      runStart = -1;
      i += CharLength(text_, i, length_);
    } else {
      if (runStart < 0) runStart = i;
      i += blank;
    }
  }
  if (runStart < 0) return false;
  Truncate(runStart);
  return true;
}

bool SjString::TrimLeft() {
  int end = 0;
  while (end < length_) {
    const int blank = BlankLength(text_, end, length_);
    if (blank == 0) break;
    end += blank;
  }
  // A text of blanks alone is deleted whole; with no leading blank, Delete gets 0 and the result
  // is false.
  return Delete(end) > 0;
}

int SjString::Delete(int n) {
  if (n <= 0) return 0;
  if (n > length_) n = length_;
  // The extra byte moves the NUL along with the remaining text.
  std::memmove(text_, text_ + n, static_cast<size_t>(length_ - n) + 1);
  length_ -= n;
  return n;
}

int SjString::SplitAt(int position, int separatorLength, SjString& rest) {
  // The rest must be copied before the cut. "a:b" split at 1 with a one-byte separator leaves "a"
  // here and "b" in rest.
  rest.Assign(text_ + position + separatorLength);
  Truncate(position);
  return 0;
}

int SjString::Split(const char* separator, SjString& rest) {
  // Cleared first, so rest is empty whenever no split takes place.
  rest.Empty();
  if (IsEmpty() || separator == nullptr || *separator == '\0') return -1;
  // This compares at every byte, so a separator can also match the second byte of a character;
  // SplitSj tests only where characters begin.
  const char* found = std::strstr(text_, separator);
  if (found == nullptr) return -1;
  return SplitAt(static_cast<int>(found - text_), static_cast<int>(std::strlen(separator)), rest);
}

int SjString::SplitSj(const char* separator, SjString& rest) {
  rest.Empty();
  if (IsEmpty() || separator == nullptr || *separator == '\0') return -1;
  const size_t separatorLength = std::strlen(separator);
  for (int i = 0; i < length_; i += CharLength(text_, i, length_)) {
    if (std::strncmp(text_ + i, separator, separatorLength) == 0) {
      return SplitAt(i, static_cast<int>(separatorLength), rest);
    }
  }
  return -1;
}

int SjString::Find(char byte, int start) const {
  if (start >= length_) return -1;
  // The walk begins at 0 even for a later start, as character borders are known only from the
  // beginning. A match on a second byte is therefore never reported.
  for (int i = 0; i < length_; i += CharLength(text_, i, length_)) {
    if (i >= start && text_[i] == byte) return i;
  }
  return -1;
}

void SjString::SetKanjiNumber(int n) {
  Empty();
  AppendKanjiNumber(n);
}

void SjString::SetZenkakuNumber(int n) {
  Empty();
  AppendZenkakuNumber(n);
}

void SjString::AppendKanjiNumber(int n) {
  if (n == 0) {
    Append(KanjiDigit(0));
    return;
  }
  // The wider type lets the lowest int be negated without overflow.
  long long magnitude = n;
  if (magnitude < 0) {
    Append("－"_sj);
    magnitude = -magnitude;
  }
  // Beyond 9999 the groups of ten thousand carry 万 and 億.
  static constexpr struct {
    long long unit;
    const char* word;
  } kGroups[] = {{100000000LL, "億"_sj}, {10000LL, "万"_sj}};
  for (const auto& g : kGroups) {
    if (magnitude >= g.unit) {
      // An int holds at most 21 units of 億, and what remains is below 10000 units of 万, so each
      // group fits 1-9999. For 120003 this writes 十二万, and the 3 left over becomes 三.
      AppendKanjiGroup(*this, static_cast<int>(magnitude / g.unit));
      Append(g.word);
      magnitude %= g.unit;
    }
  }
  if (magnitude > 0) AppendKanjiGroup(*this, static_cast<int>(magnitude));
}

void SjString::AppendZenkakuNumber(int n) {
  long long magnitude = n;
  if (magnitude < 0) {
    Append("－"_sj);
    magnitude = -magnitude;
  }
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", magnitude);
  // Zero needs no special case here, as it prints as the single digit "0".
  for (const char* p = digits; *p != '\0'; ++p) Append(ZenkakuDigit(*p - '0'));
}
