#include "app/local_time_text.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(LocalTimeText, WritesTheDateWithTheWeekdayOfTheCLocale) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 19;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  std::mktime(&t);  // fills in the weekday: the 19th of December 2026 is a Saturday
  EXPECT_EQ(FormatLocalTimeText(t), "2026/12/19(Sat) 09:05:07");
  t.tm_mday = 1;
  t.tm_mon = 0;
  t.tm_year = 2001 - 1900;
  std::mktime(&t);  // a Monday
  EXPECT_EQ(FormatLocalTimeText(t), "2001/01/01(Mon) 09:05:07");
}

}  // namespace
