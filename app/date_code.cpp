/*
 * Packs a calendar date into one integer, unpacks it and gives today's code.
 */
#include "app/date_code.h"

#include <ctime>

int DateCode(const CalendarDate& date) { return date.day + 33 * (date.month + 13 * date.year); }

// 429 is 33 x 13. Code 858035 gives year 2000, month 26001 % 13 = 1 and day 2.
CalendarDate DateFromCode(int code) { return {code / 429, (code / 33) % 13, code % 33}; }

int TodayDateCode() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateCode({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}
