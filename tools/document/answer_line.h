#pragma once

#include <optional>
#include <string>
#include <vector>

// One answer line of a script, "KIND WORD..." without the word "answer".
// The one-word kinds (question, message, file) take the rest of the line as
// their "answer"; the others take key=value pairs.
struct AnswerStep {
  std::string key, value;  // UTF-8
};
using AnswerSteps = std::vector<AnswerStep>;

struct AnswerLine {
  std::string kind;
  AnswerSteps steps;  // in the line's order
};

bool IsOneWordAnswer(const std::string& kind);
// nullopt when the line is not an answer line.
std::optional<AnswerLine> ParseAnswerLine(const std::string& line);
