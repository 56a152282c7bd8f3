/*
 * Converts between the program's values and the dwords and strings of the store. Lists of numbers
 * become text joined by colons, and byte arrays become characters counted up from '0', with
 * readers that undo each form. The list readers fill their span as they go, so after a false
 * return the leading values may already be overwritten.
 */
#include "app/profile_values.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

void ProfileWrites::Int(const SectionPath& section, std::string_view name, int value) {
  // A negative value is stored as its bit pattern, -1 as 0xFFFFFFFF, and ReadInt casts it back. A
  // failure clears the flag for good, and later successes do not restore it.
  if (!store_.WriteDword(section, name, static_cast<uint32_t>(value))) allSucceeded_ = false;
}

void ProfileWrites::Text(const SectionPath& section, std::string_view name, std::string_view text) {
  if (!store_.WriteString(section, name, text)) allSucceeded_ = false;
}

int ReadInt(const ProfileStore& store, const SectionPath& section, std::string_view name, int missing) {
  const std::optional<uint32_t> value = store.ReadDword(section, name);
  return value ? static_cast<int>(*value) : missing;
}

int ReadFlag(const ProfileStore& store, const SectionPath& section, std::string_view name, int missing) {
  // The default is reduced to 0 or 1 as well, so a default of 5 reads as 1.
  return ReadInt(store, section, name, missing) != 0 ? 1 : 0;
}

std::string JoinNumbers(std::span<const int> values, bool trailingColon) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ':';
    text += std::to_string(values[i]);
  }
  // 3 and 5 give "3:5", or "3:5:" with the trailing colon; an empty list gives an empty string
  // either way.
  if (trailingColon && !values.empty()) text += ':';
  return text;
}

namespace {

// A number at text + *pos as strtol reads it with the given base; moves pos
// past it. Nothing when there is no number or it does not fit an int.
std::optional<int> TakeNumber(const std::string& text, std::size_t& pos, int base) {
  const char* start = text.c_str() + pos;
  char* end = nullptr;
  // strtol sets errno on overflow but does not reset it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  const long n = std::strtol(start, &end, base);
  // The int limits matter where long is wider than int; end equal to start means that no digits
  // were found.
  if (end == start || errno == ERANGE || n < INT_MIN || n > INT_MAX) return std::nullopt;
  pos += static_cast<std::size_t>(end - start);
  return static_cast<int>(n);
}

}  // namespace

bool ScanNumbers(std::string_view text, std::span<int> values) {
  // strtol needs a terminating null, which a string_view does not promise, so the text is copied
  // first.
  const std::string bytes(text);
  std::size_t pos = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      // The colon must directly follow the number, so "3 :5" fails. Text after the last number is
      // not examined, which lets a trailing colon pass.
      if (pos >= bytes.size() || bytes[pos] != ':') return false;
      ++pos;
    }
    // Base 0 lets the prefix choose the base: "0x10:010" reads as 16 and 8.
    const std::optional<int> n = TakeNumber(bytes, pos, 0);
    if (!n) return false;
    values[i] = *n;
  }
  return true;
}

bool ScanColonTerminated(std::string_view text, std::span<int> values) {
  const std::string bytes(text);
  std::size_t pos = 0;
  for (int& value : values) {
    const std::size_t colon = bytes.find(':', pos);
    if (colon == std::string::npos) return false;
    std::size_t numberEnd = pos;
    // A field without a number, or with one too large for an int, counts as 0 and the scan goes
    // on: "1::3:" gives 1, 0 and 3.
    value = TakeNumber(bytes.substr(0, colon), numberEnd, 10).value_or(0);
    pos = colon + 1;
  }
  return true;
}

std::string NibblePairs(std::span<const uint8_t> bytes) {
  std::string text;
  for (const uint8_t byte : bytes) {
    // Values above 9 use the characters that follow '9' rather than letters, so 0x1F becomes "1?".
    text += static_cast<char>('0' + (byte >> 4));
    text += static_cast<char>('0' + (byte & 15));
  }
  return text;
}

bool ReadNibblePairs(std::string_view text, std::span<uint8_t> bytes) {
  // Two characters stand for each byte, so any other length is refused before a byte is written.
  if (text.size() != bytes.size() * 2) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto nibble = [&](std::size_t at) { return static_cast<unsigned>(text[at] - '0'); };
    bytes[i] = static_cast<uint8_t>((nibble(2 * i) << 4) + nibble(2 * i + 1));
  }
  return true;
}

std::string DigitChars(std::span<const uint8_t> bytes) {
  std::string text;
  // 7 becomes '7' and 12 becomes '<'; ReadDigitChars subtracts the same '0'.
  for (const uint8_t byte : bytes) text += static_cast<char>('0' + byte);
  return text;
}

bool ReadDigitChars(std::string_view text, std::span<uint8_t> bytes) {
  if (text.size() != bytes.size()) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(text[i] - '0');
  return true;
}
