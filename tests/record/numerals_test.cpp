/*
 * Checks the numeral readers on Shift-JIS text: they return the number of bytes taken, 0 when the
 * text opens with no numeral they know, and store the number through the second argument.
 */
#include "record/numerals.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sj_literal.h"

namespace {

TEST(ParseKanjiNumber, ReadsDigitsAndTens) {
  struct Case {
    const char* text;
    int value;
    int used;
  } cases[] = {
      {"〇"_sj, 0, 2},    {"一"_sj, 1, 2},   {"九歩"_sj, 9, 2},  {"十"_sj, 10, 2},
      {"十八"_sj, 18, 4}, {"二十"_sj, 2, 2}, {"十十"_sj, 20, 4}, {"七"_sj, 7, 2},
      {"歩"_sj, 0, 0},    {"7"_sj, 0, 0},    {"", 0, 0},         {"\x88", 0, 0},  // a lone lead byte at the end
  };
  for (const Case& c : cases) {
    // The -1 shows that a refused text still stores 0. Tens add up, so 十十 gives 10 + 10 = 20 from
    // 4 bytes, but 二十 stops after 二 with 2.
    int value = -1;
    EXPECT_EQ(ParseKanjiNumber(c.text, &value), c.used) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ParseKanjiNumber, ALongRunOfTensNeitherRecursesNorOverflows) {
  std::string tens;
  for (int i = 0; i < 300000; ++i) tens += "十"_sj;
  int value = 0;
  // 300000 characters of 2 bytes, each worth 10.
  EXPECT_EQ(ParseKanjiNumber(tens.c_str(), &value), 600000);
  EXPECT_EQ(value, 3000000);
}

TEST(ParseZenkakuDigit, ReadsOneDigit) {
  int value = -1;
  EXPECT_EQ(ParseZenkakuDigit("７六"_sj, &value), 2);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(ParseZenkakuDigit("０"_sj, &value), 2);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ParseZenkakuDigit("7"_sj, &value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(KanjiDigit(10), nullptr);
  EXPECT_EQ(ZenkakuDigit(-1), nullptr);
}

}  // namespace
