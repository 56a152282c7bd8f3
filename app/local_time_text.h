#pragma once

// The local time as the print header and the record information's today
// button write it: "%Y/%m/%d(%a) %H:%M:%S" with the weekday of the C locale
// ("2026/12/19(Sat) 09:30:05"), whatever locale the process runs in.

#include <ctime>
#include <string>

std::string FormatLocalTimeText(const std::tm& time);

// The current local time.
std::tm LocalTimeNow();
