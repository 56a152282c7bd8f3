#pragma once

// Compile-time Shift-JIS (CP932) literals. Sources are UTF-8; the system's
// text is CP932 bytes, so every Japanese literal is written
//
//   "投了"_sj    const char*, NUL-terminated CP932 bytes with static storage
//   "投了"_sjv   std::string_view over the same bytes (length without the NUL)
//
// Both are constant expressions, usable in static constexpr tables:
//   static constexpr const char* kNames[] = {"平手"_sj, "香落ち"_sj};
// ASCII passes through unchanged. A character that CP932 lacks, or bytes that
// are not UTF-8, stop the compilation at the literal.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace sj_detail {

struct Cp932Entry {
  uint16_t codePoint;
  uint16_t code;  // below 0x100: a single byte
};

inline constexpr Cp932Entry kCp932Table[] = {
#include "platform/cp932_table.inc"
};

// The literal's UTF-8 bytes as a template argument.
template <std::size_t N>
struct FixedUtf8 {
  char bytes[N]{};
  constexpr FixedUtf8(const char (&text)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  constexpr std::string_view View() const { return {bytes, N - 1}; }
};

inline constexpr uint32_t kInvalid = std::numeric_limits<uint32_t>::max();

struct Decoded {
  uint32_t codePoint;  // kInvalid for a malformed sequence
  std::size_t length;
};

// One UTF-8 sequence at the front of a non-empty text; rejects truncated and
// overlong sequences, surrogates and code points beyond U+10FFFF.
constexpr Decoded DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(text[i])); };
  const uint32_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead >= 0xF8 || text.size() < length) return {kInvalid, 1};
  uint32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {kInvalid, 1};
    cp = cp << 6 | (byte(i) & 0x3F);
  }
  constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kInvalid, 1};
  return {cp, length};
}

inline constexpr int kNoCode = -1;

// The CP932 code of a code point, or kNoCode.
constexpr int Cp932Code(uint32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  std::size_t lo = 0, hi = std::size(kCp932Table);
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (kCp932Table[mid].codePoint < codePoint) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo < std::size(kCp932Table) && kCp932Table[lo].codePoint == codePoint) return kCp932Table[lo].code;
  return kNoCode;
}

inline constexpr std::size_t kUnencodable = std::numeric_limits<std::size_t>::max();

// Encodes UTF-8 text as CP932 into out (when not null) and returns the byte
// count, or kUnencodable at the first character CP932 cannot hold.
constexpr std::size_t EncodeCp932(std::string_view utf8, char* out) {
  std::size_t written = 0;
  const auto put = [&](int byte) {
    if (out) out[written] = static_cast<char>(byte);
    ++written;
  };
  while (!utf8.empty()) {
    const Decoded d = DecodeUtf8(utf8);
    const int code = d.codePoint == kInvalid ? kNoCode : Cp932Code(d.codePoint);
    if (code == kNoCode) return kUnencodable;
    if (code > 0xFF) put(code >> 8);
    put(code & 0xFF);
    utf8.remove_prefix(d.length);
  }
  return written;
}

template <std::size_t Size>
constexpr std::array<char, Size> Cp932Bytes(std::string_view utf8) {
  std::array<char, Size> bytes{};
  EncodeCp932(utf8, bytes.data());
  return bytes;
}

// One instance per distinct literal, holding its CP932 bytes and a NUL.
template <FixedUtf8 Utf8>
struct SjLiteral {
  static constexpr std::size_t kMeasured = EncodeCp932(Utf8.View(), nullptr);
  static constexpr bool kEncodable = kMeasured != kUnencodable;
  static_assert(kEncodable, "this _sj literal holds a character that CP932 lacks, or is not valid UTF-8");
  static constexpr std::size_t kLength = kEncodable ? kMeasured : 0;
  static constexpr std::array<char, kLength + 1> kBytes = Cp932Bytes<kLength + 1>(kEncodable ? Utf8.View() : "");
};

}  // namespace sj_detail

template <sj_detail::FixedUtf8 Utf8>
constexpr const char* operator""_sj() {
  return sj_detail::SjLiteral<Utf8>::kBytes.data();
}

template <sj_detail::FixedUtf8 Utf8>
constexpr std::string_view operator""_sjv() {
  return {sj_detail::SjLiteral<Utf8>::kBytes.data(), sj_detail::SjLiteral<Utf8>::kLength};
}
