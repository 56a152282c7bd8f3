/*
 * Formats a broken-down time with fixed English weekday names, so the text does not depend on the
 * locale, and reads the current local time.
 */
#include "app/local_time_text.h"

#include <cstdio>

std::string FormatLocalTimeText(const std::tm& time) {
  static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // An out-of-range weekday prints as "?" instead of indexing past the table.
  const char* weekday = time.tm_wday >= 0 && time.tm_wday < 7 ? kWeekdays[time.tm_wday] : "?";
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d(%s) %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1,
                time.tm_mday, weekday, time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
