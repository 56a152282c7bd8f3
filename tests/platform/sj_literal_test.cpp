#include "platform/sj_literal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// The literals are constant expressions: these tables and checks are built by the compiler.
constexpr const char* kHandicapNames[] = {"平手"_sj, "香落ち"_sj};
static_assert("表示"_sjv == "\x95\x5C\x8E\xA6"sv);
static_assert("表示"_sj[4] == '\0');

struct Case {
  std::string_view literal;
  std::string_view cp932;
};

TEST(SjLiteral, EncodesAsCp932) {
  const Case cases[] = {
      {"表示"_sjv, "\x95\x5C\x8E\xA6"sv},  // trail byte 0x5C, the backslash
      {"②"_sjv, "\x87\x41"sv},             // NEC special row
      {"平手"_sjv, "\x95\xBD\x8E\xE8"sv},
      {"a歩b"_sjv,
       "a\x95\xE0"
       "b"sv},
      {"１２"_sjv, "\x82\x50\x82\x51"sv},  // full-width digits
      {"ｱﾟ"_sjv, "\xB1\xDF"sv},            // half-width katakana are single bytes
      {"髙"_sjv, "\xFB\xFC"sv},            // IBM extension
      {"ⅰ"_sjv, "\xFA\x40"sv},
      {"∵"_sjv, "\x81\xE6"sv},  // where two codes decode to one character, iconv's choice
      {"～"_sjv, "\x81\x60"sv},
      {"a\0歩"_sjv, "a\0\x95\xE0"sv},  // the length counts bytes past an embedded NUL
      {"plain ASCII\t~\\"_sjv, "plain ASCII\t~\\"sv},
      {""_sjv, ""sv},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.literal, c.cp932);
    EXPECT_EQ(c.literal.data()[c.literal.size()], '\0');
  }
}

TEST(SjLiteral, PointerAndViewShareOneStorage) {
  EXPECT_STREQ(kHandicapNames[0], "\x95\xBD\x8E\xE8");
  EXPECT_STREQ(kHandicapNames[1], "\x8D\x81\x97\x8E\x82\xBF");
  EXPECT_EQ(kHandicapNames[0], "平手"_sj);
  EXPECT_EQ("平手"_sjv.data(), "平手"_sj);
}

TEST(SjLiteral, TableIsStrictlySortedForTheBinarySearch) {
  const auto& table = sj_detail::kCp932Table;
  for (std::size_t i = 1; i < std::size(table); ++i) {
    ASSERT_LT(table[i - 1].codePoint, table[i].codePoint) << "entry " << i;
  }
  EXPECT_GE(table[0].codePoint, 0x80);  // ASCII passes through without the table
}

TEST(SjLiteral, DecoderRejectsMalformedUtf8) {
  const std::string_view malformed[] = {
      "\x80"sv,              // stray continuation byte
      "\xE6\xAD"sv,          // truncated
      "\xC0\xAF"sv,          // overlong '/'
      "\xED\xA0\x80"sv,      // surrogate
      "\xF4\x90\x80\x80"sv,  // beyond U+10FFFF
      "\xE6\x41\x41"sv,      // continuation expected
  };
  for (std::string_view text : malformed) {
    EXPECT_EQ(sj_detail::DecodeUtf8(text).codePoint, sj_detail::kInvalid) << testing::PrintToString(text);
    EXPECT_EQ(sj_detail::EncodeCp932(text, nullptr), sj_detail::kUnencodable);
  }
  EXPECT_EQ(sj_detail::EncodeCp932("\xF0\x9F\x98\x80", nullptr),
            sj_detail::kUnencodable);  // U+1F600: valid, but not in CP932
}

}  // namespace
