#pragma once

// Reading and writing the user store's values. Integers are stored as
// dwords, records as strings of decimal numbers joined by ':'. A value that
// is missing reads as its default; writes go on after a failure and say at
// the end whether all of them succeeded.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_store.h"

class ProfileWrites {
 public:
  explicit ProfileWrites(ProfileStore& store) : store_(store) {}

  void Int(const SectionPath& section, std::string_view name, int value);
  void Text(const SectionPath& section, std::string_view name, std::string_view text);
  bool AllSucceeded() const { return allSucceeded_; }

 private:
  ProfileStore& store_;
  bool allSucceeded_ = true;
};

int ReadInt(const ProfileStore& store, const SectionPath& section, std::string_view name, int missing);
// Flags read as 0 or 1.
int ReadFlag(const ProfileStore& store, const SectionPath& section, std::string_view name, int missing);

// "%d:%d:...:%d"; with a ':' after the last number too when trailingColon.
std::string JoinNumbers(std::span<const int> values, bool trailingColon = false);
template <typename Byte>
std::string JoinBytes(std::span<const Byte> bytes) {
  const std::vector<int> values(bytes.begin(), bytes.end());
  return JoinNumbers(values);
}

// Numbers read as scanf reads "%i:%i:...:%i" (white space before a number,
// a 0x or 0 prefix taken as hexadecimal or octal); true when all of them
// were there.
bool ScanNumbers(std::string_view text, std::span<int> values);
// Numbers read one by one as atoi reads them, each up to its ':'; true when
// every one of them has its ':'.
bool ScanColonTerminated(std::string_view text, std::span<int> values);

// Byte values kept in a string: each byte as '0' + high 4 bits and '0' +
// low 4 bits, or as the one character '0' + the byte.
std::string NibblePairs(std::span<const uint8_t> bytes);
bool ReadNibblePairs(std::string_view text, std::span<uint8_t> bytes);
std::string DigitChars(std::span<const uint8_t> bytes);
bool ReadDigitChars(std::string_view text, std::span<uint8_t> bytes);
