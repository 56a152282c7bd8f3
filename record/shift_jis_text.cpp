/*
 * Accepts bytes as Shift-JIS only if they pass four tests in turn: no byte-order mark, no other
 * declared encoding, only valid CP932 sequences, and no sign of Japanese in UTF-8. The last is
 * needed because UTF-8 bytes can also form valid CP932 pairs.
 */
#include "record/shift_jis_text.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/cp932_char.h"
#include "platform/sj_literal.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool HasByteOrderMark(std::string_view bytes) { return StartsWith(bytes, "\xEF\xBB\xBF"); }

bool IsShiftJisName(std::string_view name) {
  std::string upper;
  // toupper is undefined for negative values, hence the unsigned cast.
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "SHIFT_JIS" || upper == "SHIFT-JIS" || upper == "SJIS" || upper == "CP932" || upper == "WINDOWS-31J";
}

// A CSA line "'CSA encoding=NAME" naming anything but Shift-JIS.
bool DeclaresOtherEncoding(std::string_view bytes) {
  constexpr std::string_view kDeclaration = "'CSA encoding=";
  for (size_t start = 0; start < bytes.size();) {
    // On a last line without a line feed, find gives npos and min turns it into the size; start
    // then passes the end and the loop stops.
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view line = bytes.substr(start, end - start);
    if (StartsWith(line, kDeclaration)) {
      line.remove_prefix(kDeclaration.size());
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
      // An empty name also counts as another encoding.
      if (!IsShiftJisName(line)) return true;
    }
    start = end + 1;
  }
  return false;
}

bool EndsLine(std::string_view bytes, size_t i) {
  return i >= bytes.size() || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\0';
}

bool IsCp932Sequence(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (IsCp932LeadByte(bytes[i])) {
      // A lead byte cut off by a line end counts alone, so the line end is still seen.
      if (EndsLine(bytes, i + 1)) {
        ++i;
      } else if (IsCp932TrailByte(bytes[i + 1])) {
        i += 2;
      } else {
        return false;
      }
    } else if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD) {
      return false;
    } else {
      ++i;
    }
  }
  return true;
}

// Plain ASCII is valid UTF-8 as well, so validity alone proves nothing; at least one three-byte
// character must be present. An invalid sequence anywhere gives false.
bool IsUtf8WithThreeByteCharacters(std::string_view bytes) {
  bool threeBytes = false;
  while (!bytes.empty()) {
    const sj_detail::Decoded d = sj_detail::DecodeUtf8(bytes);
    if (d.codePoint == sj_detail::kInvalid) return false;
    threeBytes = threeBytes || d.length == 3;
    bytes.remove_prefix(d.length);
  }
  return threeBytes;
}

}  // namespace

bool IsShiftJisText(std::string_view bytes) {
  return !HasByteOrderMark(bytes) && !DeclaresOtherEncoding(bytes) && IsCp932Sequence(bytes) &&
         !IsUtf8WithThreeByteCharacters(bytes);
}
