#include "view/word_wrap.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/sj_literal.h"

namespace {

// One pixel a byte: a double-byte character is twice as wide as a letter.
int ByteWidth(std::string_view text) { return static_cast<int>(text.size()); }

struct WrapCase {
  const char* name;
  std::string text;
  int limit;
  std::string wrapped;
};

TEST(WordWrap, BreaksWhereTheNextTokenNoLongerFits) {
  const WrapCase cases[] = {
      {"fits", "abc", 5, "abc"},
      {"long run of double-byte characters", "あいうえお"_sj, 4, "あい\r\nうえ\r\nお"_sj},
      {"opening bracket stays with the character after it", "ab(cd", 3, "ab\r\n(cd"},
      {"closing bracket stays with the character before it", "abc)d", 3, "ab\r\nc)d"},
      {"double-byte brackets are plain characters", "あ（い"_sj, 4, "あ（\r\nい"_sj},
      {"lone line feed becomes CR LF", "a\nb", 10, "a\r\nb"},
      // After a break only the new line's text counts: "de" fits on it.
      {"after a line break", "abcd\r\nde", 4, "abcd\r\nde"},
      {"break then a long line", "ab\ncdefg", 4, "ab\r\ncdef\r\ng"},
      {"a token wider than the limit stays alone", "(((a", 2, "(((a"},
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.limit, ByteWidth), c.wrapped) << c.name;
  }
}

// The lead bytes checked against the system's own CP932 decoder: a lead byte
// followed by a trail byte decodes as one character.
TEST(WordWrap, LeadBytesAgreeWithIconv) {
  iconv_t decoder = iconv_open("UTF-32LE", "CP932");
  ASSERT_NE(decoder, reinterpret_cast<iconv_t>(-1));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    char in[2] = {static_cast<char>(lead), 0x40};
    char out[16];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 2, outLeft = sizeof out;
    iconv(decoder, nullptr, nullptr, nullptr, nullptr);
    const bool converted = iconv(decoder, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    const bool oneCharacter = converted && sizeof out - outLeft == 4;
    const bool singleByte = converted && sizeof out - outLeft == 8;
    if (!oneCharacter && !singleByte) continue;  // unassigned in the decoder's table
    EXPECT_EQ(WrapCharLength(std::string_view(in, 2)), oneCharacter ? 2u : 1u) << std::hex << lead;
  }
  iconv_close(decoder);
}

}  // namespace
