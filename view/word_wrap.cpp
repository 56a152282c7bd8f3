/*
 * Wraps Shift-JIS text to a width given by the caller's measure. The text is cut into characters,
 * these are joined into tokens that must not be split, and WrapText fills rows with the tokens.
 * Line breaks in the text are kept and come out as CR LF.
 */
#include "view/word_wrap.h"

#include <vector>

namespace {

constexpr std::string_view kBreak = "\r\n";

// The bytes from 0xA0 to 0xDF between the two ranges are single characters, such as half-width
// katakana.
bool IsWrapLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || c >= 0xE0; }

// The text as characters: a line break (CR LF, or a lone LF) is one.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  while (!text.empty()) {
    if (text.starts_with(kBreak) || text.front() == '\n') {
      characters.emplace_back(kBreak);
      text.remove_prefix(text.front() == '\n' ? 1 : 2);
      continue;
    }
    const std::size_t length = WrapCharLength(text);
    characters.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return characters;
}

bool IsOneOf(const std::string& character, std::string_view set) {
  // The size test keeps a two-byte character from being taken for a bracket.
  return character.size() == 1 && set.find(character[0]) != std::string_view::npos;
}

std::vector<std::string> Tokens(std::string_view text) {
  const std::vector<std::string> characters = Characters(text);
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < characters.size();) {
    std::string token = characters[i++];
    std::string last = token;
    // An opening bracket holds on to the next character and a closing one to the previous: "(ab)"
    // gives "(a" and "b)".
    while (i < characters.size() && last != kBreak &&
           (IsOneOf(last, "([{<") || IsOneOf(characters[i], ")]}>"))) {
      last = characters[i++];
      token += last;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// What a line shows on its last row: the text after its last line break.
std::string_view LastRow(std::string_view text) {
  const std::size_t at = text.rfind(kBreak);
  return at == std::string_view::npos ? text : text.substr(at + kBreak.size());
}

std::string WithoutBreak(std::string_view token) {
  return std::string(token.ends_with(kBreak) ? token.substr(0, token.size() - kBreak.size()) : token);
}

}  // namespace

std::size_t WrapCharLength(std::string_view text) {
  if (text.empty()) return 0;
  // A lead byte at the very end counts as one, so the length never exceeds the text.
  return IsWrapLeadByte(static_cast<unsigned char>(text[0])) && text.size() > 1 ? 2 : 1;
}

std::string WrapText(std::string_view text, int limit, const TextMeasure& measure) {
  std::string output, line;
  for (const std::string& token : Tokens(text)) {
    const std::string_view row = LastRow(line);
    const std::string candidate = std::string(row) + WithoutBreak(token);
    // An empty row takes its token even if that is too wide, so no blank rows arise. With one unit
    // per character and a limit of 3, "abcd" becomes "abc" and "d".
    if (!row.empty() && measure(candidate) > limit) {
      output += line;
      output += kBreak;
      line = token;
    } else {
      line += token;
    }
  }
  return output + line;
}
