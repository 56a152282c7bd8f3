/*
 * The first word is the kind, which decides whether the remainder becomes a single step or is
 * split at blanks into pairs.
 */
#include "tools/document/answer_line.h"

#include <sstream>

bool IsOneWordAnswer(const std::string& kind) { return kind == "question" || kind == "message" || kind == "file"; }

std::optional<AnswerLine> ParseAnswerLine(const std::string& line) {
  std::istringstream in(line);
  AnswerLine parsed;
  std::string word;
  if (!(in >> parsed.kind)) return std::nullopt;
  if (IsOneWordAnswer(parsed.kind)) {
    if (!std::getline(in >> std::ws, word) || word.empty()) return std::nullopt;
    parsed.steps.push_back({"answer", word});
    return parsed;
  }
  while (in >> word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos) return std::nullopt;
    // Splits at the first '=', so "path=a=b" gives the key "path" and the value "a=b".
    parsed.steps.push_back({word.substr(0, eq), word.substr(eq + 1)});
  }
  return parsed;
}
