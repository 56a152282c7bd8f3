#pragma once

#include <string>

// What a training game's result means for its course: a message (CP932) and
// a certificate won, shown in place of a message; empty / -1 for none. The
// graded dojos add a voice phrase (0 for none).
struct CourseNews {
  std::string message;
  int certificate = -1;
  int phrase = 0;
};
