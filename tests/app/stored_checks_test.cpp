/*
 * Checks the packed texts and numbers that guard stored progress, and the single-integer form of
 * dates. The pack tests make a round trip first and then change one character at a time to see the
 * check refuse the text. Certificates must refuse each such edit tried here, while the joseki
 * states, with a single check character, may let a few through.
 */
#include "app/stored_checks.h"

#include <gtest/gtest.h>

#include "app/date_code.h"

namespace {

TEST(Certificates, PackToEightCharactersAndACheckAndUnpackToTheEarnedFlags) {
  int dates[kCertificateCount] = {};
  // Any nonzero date counts as earned; the packed text keeps only that flag, so the dates
  // themselves do not come back.
  for (const int n : {0, 5, 6, 23, 44}) dates[n] = 700000 + n;
  const std::string text = PackCertificates(dates);
  ASSERT_GT(text.size(), 8u);
  for (std::size_t i = 8; i < text.size(); ++i) EXPECT_TRUE(isdigit(static_cast<unsigned char>(text[i]))) << text;
  const auto earned = UnpackCertificates(text);
  ASSERT_TRUE(earned.has_value());
  for (int n = 0; n < kCertificateCount; ++n) EXPECT_EQ((*earned)[n], dates[n] != 0) << n;
  // The same group at another position is another character.
  int none[kCertificateCount] = {};
  const std::string empty = PackCertificates(none);
  // Without flags all groups are equal, so eight equal characters would mean that two groups could
  // be swapped unnoticed.
  EXPECT_NE(empty.substr(0, 8), std::string(8, empty[0]));
}

TEST(Certificates, AnyEditedCharacterFailsTheCheck) {
  int dates[kCertificateCount] = {};
  dates[3] = dates[30] = 1;
  const std::string text = PackCertificates(dates);
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (const char c : {'A', 'z', '0', '9', '-', '_', ':'}) {
      std::string edited = text;
      edited[i] = c;
      if (edited == text) continue;
      EXPECT_FALSE(UnpackCertificates(edited).has_value()) << edited;
    }
  }
}

TEST(JosekiStates, RoundTripAndRefuseAnyEditedCharacter) {
  JosekiPanelStates states = {};
  int* flat = &states[0][0][0];
  // The i / 5 term breaks the plain cycle 0, 3, 2, 1, so that a state stored in the wrong place
  // shows up.
  for (int i = 0; i < 64; ++i) flat[i] = (i * 7 + i / 5) % 4;
  const std::string text = PackJosekiStates(states);
  ASSERT_EQ(text.size(), 65u);
  JosekiPanelStates back = {};
  ASSERT_TRUE(UnpackJosekiStates(text, back));
  for (int i = 0; i < 64; ++i) EXPECT_EQ((&back[0][0][0])[i], flat[i]);
  int refused = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (const char c : {'A', 'B', 'q', '7', '_'}) {
      std::string edited = text;
      edited[i] = c;
      if (edited == text) continue;
      JosekiPanelStates untouched = {};
      refused += !UnpackJosekiStates(edited, untouched);
      EXPECT_EQ(untouched[1][15][1], 0);
    }
  }
  // One check character catches most single edits; a lucky few pass.
  EXPECT_GT(refused, 300);
}

TEST(DaidougiCheck, DependsOnBothNumbersAndTakesAnyInt) {
  EXPECT_EQ(DaidougiCheck(0, 10000), DaidougiCheck(0, 10000));
  EXPECT_NE(DaidougiCheck(0, 10000), DaidougiCheck(1, 10000));
  EXPECT_NE(DaidougiCheck(0, 10000), DaidougiCheck(0, 10001));
  EXPECT_GE(DaidougiCheck(INT32_MIN, INT32_MAX), 0);
}

TEST(DateCode, EncodesAndDecodesBothWays) {
  const std::pair<CalendarDate, int> cases[] = {
      {{2026, 12, 19}, 19 + 33 * (12 + 13 * 2026)},
      {{1999, 1, 1}, 1 + 33 * (1 + 13 * 1999)},
      {{2000, 2, 29}, 29 + 33 * (2 + 13 * 2000)},
  };
  // Day is below 33 and month below 13, so the parts separate again: 869569 % 33 = 19, and 869569
  // / 33 = 26350 = 13 * 2026 + 12.
  for (const auto& [date, code] : cases) {
    EXPECT_EQ(DateCode(date), code);
    EXPECT_EQ(DateFromCode(code), date);
  }
  EXPECT_EQ(DateFromCode(0), (CalendarDate{0, 0, 0}));
}

TEST(DateCode, TodayIsTheLocalDate) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const CalendarDate today = DateFromCode(TodayDateCode());
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026.
  EXPECT_EQ(today.year, local.tm_year + 1900);
  EXPECT_EQ(today.month, local.tm_mon + 1);
}

}  // namespace
