#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/sj_literal.h"

namespace {

using namespace std::literals;

// UTF-8 text written as u8 literals, as the Linux side hands it over.
std::string Utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

struct Pair {
  std::string_view cp932;
  std::string utf8;
};

TEST(TextEncoding, ConvertsBothWays) {
  const Pair pairs[] = {
      {"投了"_sjv, Utf8(u8"投了")},
      {"表示\\data"_sjv, Utf8(u8"表示\\data")},  // the 0x5C trail byte stays inside its character
      {"②髙ｱ"_sjv, Utf8(u8"②髙ｱ")},
      {"a\0b"sv, "a\0b"s},
      {""sv, ""},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(Cp932ToUtf8(p.cp932), p.utf8);
    EXPECT_EQ(Utf8ToCp932(p.utf8), p.cp932);
  }
}

TEST(TextEncoding, LongTextCrossesTheBufferSize) {
  std::string cp932, utf8;
  for (int i = 0; i < 1000; ++i) {
    cp932 += "歩"_sj;
    utf8 += Utf8(u8"歩");
  }
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
  EXPECT_EQ(Utf8ToCp932(utf8), cp932);
}

TEST(TextEncoding, UnconvertibleInputBecomesQuestionMarks) {
  const std::pair<std::string_view, std::string_view> fromCp932[] = {
      {"\x85\x40"
       "a"sv,
       "?a"sv},             // unassigned code: one mark for the pair
      {"a\x95"sv, "a?"sv},  // lead byte cut off at the end
      {"\x95\x0A"
       "b"sv,
       "?\nb"sv},                   // lead byte before a byte that cannot trail
      {"\x80\xA0\xFD"sv, "???"sv},  // single bytes CP932 leaves unassigned
  };
  for (const auto& [in, out] : fromCp932) EXPECT_EQ(Cp932ToUtf8(in), out) << testing::PrintToString(in);

  const std::pair<std::string, std::string_view> fromUtf8[] = {
      {Utf8(u8"a😀b"), "a?b"sv},                                       // a character CP932 lacks
      {Utf8(u8"歩") + "\xFF" + Utf8(u8"歩"), "\x95\xE0?\x95\xE0"sv},  // malformed byte
      {"\xE6\xAD"s, "??"sv},                                          // truncated sequence: a mark per byte
  };
  for (const auto& [in, out] : fromUtf8) EXPECT_EQ(Utf8ToCp932(in), out) << testing::PrintToString(in);
}

}  // namespace
