#pragma once

// A certificate's date: day + 33 x (month + 13 x year), month 1 to 12 and the
// full year; 0 stands for a certificate not earned.

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CalendarDate&) const = default;
};

int DateCode(const CalendarDate& date);
CalendarDate DateFromCode(int code);
// Today's date code in the local time of the C library.
int TodayDateCode();
