#include "record/shift_jis_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sj_literal.h"

namespace {

TEST(ShiftJisText, TellsShiftJisFromOtherText) {
  const struct {
    std::string bytes;
    bool shiftJis;
  } cases[] = {
      {"手合割：平手\n▲７六歩 ｷｬﾝｾﾙ\n"_sj, true},
      {"", true},
      {"ascii only\n", true},
      {"二行"_sj + std::string("\x96\n"), true},  // a character cut short at the line end
      {"\xE6\x89\x8B\xE5\x90\x88\n", false},      // 手合 in UTF-8
      {"\xEF\xBB\xBF"
       "abc\n",
       false},  // a UTF-8 byte-order mark
      {"'CSA encoding=UTF-8\nPI\n", false},
      {"'CSA encoding=SHIFT_JIS\r\nPI\n", true},
      {std::string("a\x81\x7F"), false},  // no trail byte
      {std::string("a\x80 b"), false},    // no CP932 byte
      {std::string("a\xFD"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsShiftJisText(c.bytes), c.shiftJis) << c.bytes;
}

}  // namespace
