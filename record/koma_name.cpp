/*
 * Turns piece bytes into names and text into piece bytes. Name looks up the type nibble in the
 * table of the style, so both sides share a name. Parse tries the two-letter names when the text
 * starts with printable ASCII, otherwise the one-kanji names and then the longer list of readings
 * and side marks.
 */
#include <cctype>
#include <cstring>

#include "platform/sj_literal.h"
#include "record/koma.h"

namespace {

constexpr int kStyleCount = 4;
constexpr int kNibbleCount = 16;

constexpr const char* kNames[kStyleCount][kNibbleCount] = {
    {"・"_sj, "歩"_sj, "香"_sj, "桂"_sj, "銀"_sj, "金"_sj, "角"_sj, "飛"_sj, "玉"_sj, "と"_sj, "杏"_sj, "圭"_sj,
     "全"_sj, "・"_sj, "馬"_sj, "龍"_sj},
    {"　"_sj, "歩"_sj, "香"_sj, "桂"_sj, "銀"_sj, "金"_sj, "角"_sj, "飛"_sj, "玉"_sj, "と"_sj, "成香"_sj, "成桂"_sj,
     "成銀"_sj, "　"_sj, "馬"_sj, "龍"_sj},
    {"--", "FU", "KY", "KE", "GI", "KI", "KA", "HI", "OU", "TO", "NY", "NK", "NG", "--", "UM", "RY"},
    {".", "p", "l", "n", "s", "g", "b", "r", "k", "P", "L", "N", "S", ".", "B", "R"},
};

// Readings beyond the one-kanji names, with the nibble and the side mark
// meaning of each: a mark sets the whole value, a name keeps the side bit.
struct Reading {
  const char* text;
  int value;
  bool isMark;
};
constexpr Reading kOtherReadings[] = {
    {"王"_sj, koma::kOu, false},
    {"竜"_sj, koma::kRyu, false},
    {"成香"_sj, koma::kNariKyo, false},
    {"成桂"_sj, koma::kNariKei, false},
    {"成銀"_sj, koma::kNariGin, false},
    {"▲"_sj, 0, true},
    {"△"_sj, koma::kGote, true},
    {"▽"_sj, koma::kGote, true},
    {"・"_sj, 0, true},
    {"　"_sj, 0, true},
};

// Nibbles 0 and 13 have filler names in the table, which must not be read as pieces.
bool IsPieceNibble(int nibble) { return nibble != 0 && nibble != 13; }

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

const char* Koma::Name(int style) const {
  if (style < 0 || style >= kStyleCount) return nullptr;
  return kNames[style][Type()];
}

int Koma::Parse(const char* text) {
  // Kept so that a mark and a name can be parsed in turn: △ sets the value to 0x10, and 角 after it
  // gives 0x16.
  const int side = value_ & koma::kGote;
  if (IsPrintableAscii(text[0])) {
    for (int n = 1; n < kNibbleCount; ++n) {
      const char* name = kNames[2][n];
      // Case is ignored, and the second byte is read only once the first has matched, so a
      // one-letter text stops at its terminator.
      if (IsPieceNibble(n) && std::toupper(static_cast<unsigned char>(text[0])) == name[0] &&
          std::toupper(static_cast<unsigned char>(text[1])) == name[1]) {
        value_ = static_cast<int8_t>(side | n);
        return 2;
      }
    }
    return 0;
  }
  for (int n = 1; n < kNibbleCount; ++n) {
    // No one-kanji name begins with 成, so 成香 falls through to the readings below and uses four
    // bytes.
    if (IsPieceNibble(n) && StartsWith(text, kNames[0][n])) {
      value_ = static_cast<int8_t>(side | n);
      return 2;
    }
  }
  for (const Reading& r : kOtherReadings) {
    if (StartsWith(text, r.text)) {
      value_ = static_cast<int8_t>(r.isMark ? r.value : side | r.value);
      return static_cast<int>(std::strlen(r.text));
    }
  }
  return 0;
}
