/*
 * Turns CP932 name fields from update files into native UTF-8 names, or into nothing when a rule
 * is broken. Both name functions go through FieldText first, so an unterminated field is refused
 * before it is converted.
 */
#include "updater/update_names.h"

#include <algorithm>
#include <sstream>

#include "platform/text_encoding.h"

std::optional<std::string> FieldText(std::span<const char> field) {
  const auto end = std::find(field.begin(), field.end(), '\0');
  if (end == field.end()) return std::nullopt;
  return std::string(field.begin(), end);
}

std::optional<std::string> InstallRelativeName(std::span<const char> field) {
  const auto text = FieldText(field);
  if (!text || text->empty()) return std::nullopt;
  // In UTF-8 a '\\' byte is always the separator, never half of a character.
  std::string name = Cp932ToUtf8(*text);
  std::replace(name.begin(), name.end(), '\\', '/');
  // Checked after the replacement, so a leading '\\' is caught as well.
  if (name.front() == '/') return std::nullopt;
  std::istringstream parts(name);
  for (std::string part; std::getline(parts, part, '/');) {
    // Whole components are compared: "a/../b" is refused, "a..b" is not.
    if (part == "..") return std::nullopt;
  }
  return name;
}

std::optional<std::string> PlainFileName(std::span<const char> field) {
  const auto text = FieldText(field);
  if (!text || text->empty() || *text == "." || *text == "..") return std::nullopt;
  if (text->find_first_of("/\\") != std::string::npos) return std::nullopt;
  return Cp932ToUtf8(*text);
}
