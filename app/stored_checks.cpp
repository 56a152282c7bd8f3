/*
 * Packs profile values into short texts or numbers that carry a check, and takes the texts apart
 * again. Both texts go through Scramble on the way out and Unscramble on the way in, with the
 * character's position as the key to its shift. The unpackers recompute the check from the decoded
 * values and refuse the text when it differs.
 */
#include "app/stored_checks.h"

#include <charconv>
#include <cstdint>

namespace {

// 64 characters that need no escaping anywhere; a 6-bit value v at
// position p is written kAlphabet[(v + Shift(p)) % 64].
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// At position 1 the shift is 48, so value 5 becomes character 53 of the alphabet, '1'; Unscramble
// gets 53 - 48 = 5 back.
int Shift(int position) { return (position * 37 + 11) % 64; }

char Scramble(int value, int position) { return kAlphabet[(value + Shift(position)) % 64]; }

// The value back from its character, or -1 for a character not in the alphabet.
int Unscramble(char c, int position) {
  const std::size_t index = kAlphabet.find(c);
  if (index == std::string_view::npos) return -1;
  // Adding 64 keeps the difference from going negative before the remainder is taken.
  return (static_cast<int>(index) - Shift(position) + 64) % 64;
}

// Rounded up: 45 certificates need 8 groups, the last holding three.
constexpr int kCertificateGroups = (kCertificateCount + 5) / 6;

uint32_t CertificateCheck(const int (&groups)[kCertificateGroups]) {
  uint32_t check = 1729;
  for (int k = 0; k < kCertificateGroups; ++k) check = (check * 67 + static_cast<uint32_t>(groups[k]) + 1) % 99991;
  return check;
}

int JosekiCheck(const int (&values)[kJosekiStateLength - 1]) {
  uint32_t check = 5;
  for (int i = 0; i < kJosekiStateLength - 1; ++i)
    check = (check * 7 + static_cast<uint32_t>(values[i]) * (i + 1)) % 64;
  return static_cast<int>(check);
}

}  // namespace

std::string PackCertificates(const int (&dateCodes)[kCertificateCount]) {
  int groups[kCertificateGroups] = {};
  for (int n = 0; n < kCertificateCount; ++n) {
    // Certificate 8 goes to group 1 as 0x20 >> 2 = 0x08.
    if (dateCodes[n] != 0) groups[n / 6] |= 0x20 >> (n % 6);
  }
  std::string text;
  for (int k = 0; k < kCertificateGroups; ++k) text += Scramble(groups[k], k);
  return text + std::to_string(CertificateCheck(groups));
}

std::optional<std::array<bool, kCertificateCount>> UnpackCertificates(std::string_view text) {
  if (text.size() <= kCertificateGroups) return std::nullopt;
  int groups[kCertificateGroups];
  for (int k = 0; k < kCertificateGroups; ++k) {
    groups[k] = Unscramble(text[k], k);
    if (groups[k] < 0) return std::nullopt;
  }
  // Compared as text, so extra characters or leading zeros after the groups are refused too.
  if (text.substr(kCertificateGroups) != std::to_string(CertificateCheck(groups))) return std::nullopt;
  std::array<bool, kCertificateCount> earned{};
  for (int n = 0; n < kCertificateCount; ++n) earned[n] = (groups[n / 6] & (0x20 >> (n % 6))) != 0;
  return earned;
}

std::string PackJosekiStates(const JosekiPanelStates& states) {
  int values[kJosekiStateLength - 1];
  // The states are walked in memory order, the side changing fastest and the time mode slowest;
  // UnpackJosekiStates writes them back the same way.
  const int* flat = &states[0][0][0];
  std::string text;
  for (int i = 0; i < kJosekiStateLength - 1; ++i) {
    values[i] = flat[i] & 3;
    text += Scramble(values[i], i);
  }
  return text + Scramble(JosekiCheck(values), kJosekiStateLength - 1);
}

bool UnpackJosekiStates(std::string_view text, JosekiPanelStates& states) {
  if (text.size() != kJosekiStateLength) return false;
  int values[kJosekiStateLength - 1];
  for (int i = 0; i < kJosekiStateLength - 1; ++i) {
    values[i] = Unscramble(text[i], i);
    if (values[i] < 0 || values[i] > 3) return false;
  }
  if (Unscramble(text.back(), kJosekiStateLength - 1) != JosekiCheck(values)) return false;
  // Nothing is written until the whole text has passed.
  int* flat = &states[0][0][0];
  for (int i = 0; i < kJosekiStateLength - 1; ++i) flat[i] = values[i];
  return true;
}

int DaidougiCheck(int first, int second) {
  // Each number is reduced before it is multiplied, which keeps the sum within 32 bits. For 100
  // and 200 the result is 3100 + 3400 + 12345 = 18845.
  const uint32_t a = static_cast<uint32_t>(first), b = static_cast<uint32_t>(second);
  return static_cast<int>((a % 99991 * 31 + b % 99991 * 17 + 12345) % 99991);
}
