#pragma once

// The one test by which all CP932 (Shift-JIS) text of the system is stepped
// through character by character. A lead byte (0x81-0x9F, 0xE0-0xFC) starts
// a two-byte character; every other byte is a character of its own, the
// half-width katakana 0xA1-0xDF among them ("ｷｬﾝｾﾙ").
constexpr bool IsCp932LeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A byte that may follow a lead byte as the second of its character.
constexpr bool IsCp932TrailByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}
