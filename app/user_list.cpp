/*
 * Turns the list of user names into one stored string and back and checks new names, walking the
 * text by whole CP932 characters because the second byte of a two-byte character can be 0x5C, the
 * same as a backslash.
 */
#include "app/user_list.h"

#include <algorithm>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::string_view kSeparator = "\\@\\";

// The start of the first separator at or after pos that begins a character.
std::size_t FindSeparator(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    if (text.substr(pos, kSeparator.size()) == kSeparator) return pos;
    pos += Cp932CharLength(text.substr(pos));
  }
  return std::string_view::npos;
}

}  // namespace

std::string JoinUsersList(const std::vector<std::string>& users) {
  std::string text;
  for (const std::string& name : users) {
    text += kSeparator;
    text += name;
  }
  return text;
}

std::vector<std::string> SplitUsersList(std::string_view text) {
  std::vector<std::string> users;
  std::size_t pos = FindSeparator(text, 0);
  while (pos != std::string_view::npos) {
    // For \@\A\@\B the first name starts at 3 and the next separator at 4, giving A; the second
    // starts at 7 and runs to the end, giving B.
    const std::size_t start = pos + kSeparator.size();
    pos = FindSeparator(text, start);
    users.emplace_back(text.substr(start, (pos == std::string_view::npos ? text.size() : pos) - start));
  }
  return users;
}

std::optional<std::string> UserNameProblem(std::string_view name, const std::vector<std::string>& users) {
  if (name.empty()) return "ユーザ名を入力してください"_sj;
  if (std::find(users.begin(), users.end(), name) != users.end()) return "すでに同じユーザ名があります"_sj;
  // Stepping by character lets a name keep a two-byte character whose second byte is 0x5C; only a
  // single-byte backslash is refused.
  for (std::size_t pos = 0; pos < name.size(); pos += Cp932CharLength(name.substr(pos))) {
    const auto byte = static_cast<unsigned char>(name[pos]);
    if (byte == '\\' || byte < 0x20 || byte == 0x7F) return "ユーザ名に「\\」や制御文字は使えません"_sj;
  }
  return std::nullopt;
}

SectionPath UserSection(std::string_view name) { return {"User", name.empty() ? "(null)" : std::string(name)}; }
