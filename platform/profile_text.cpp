/*
 * Turns a profile tree into lines of text and back, so that names and strings return with the
 * bytes they had. Writing walks the tree depth first, passing one path, one output string and one
 * cache of conversions down the recursion. Reading cuts the text into lines and hands each to a
 * parser that remembers the section named last, because value lines belong to it. What a bad line
 * lacked travels up as a message, empty for a good line, and the first non-empty one ends the
 * reading with the tree cleared.
 */
#include "platform/profile_text.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/text_encoding.h"

namespace {

// Compared as a whole with the first line, so a trailing space there already makes the text
// unreadable.
constexpr std::string_view kHeader = "# profile 1";

bool IsAscii(unsigned char byte) { return byte < 0x80; }

// Printable ASCII that stands for itself inside quotes.
bool IsPlainAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\'; }

void AppendHexEscapes(std::string_view bytes, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    // A plain char may be signed, and a byte such as 0x81 would then shift to a negative index
    // into kHex.
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
}

// CP932 bytes as UTF-8 when they come back unchanged from it.
bool ExactUtf8(std::string_view cp932, std::string& utf8) {
  utf8 = Cp932ToUtf8(cp932);
  // A byte without a character turns into '?' and comes back as 0x3F, so the comparison finds it
  // without any error report from the converter.
  return Utf8ToCp932(utf8) == cp932;
}

// A run of non-ASCII CP932 text: as UTF-8 when exact, else character by
// character, escaping those that are not.
std::string WrittenNonAscii(std::string_view run) {
  std::string out, utf8;
  // Every conversion opens its own iconv descriptor, so the whole run is tried first and only a
  // run with an inexact character pays for one check per character.
  if (ExactUtf8(run, utf8)) return utf8;
  while (!run.empty()) {
    // The length is 1 or 2 and never more than the run holds, so every pass shortens the run.
    const std::string_view ch = run.substr(0, Cp932CharLength(run));
    if (ExactUtf8(ch, utf8)) {
      out += utf8;
    } else {
      AppendHexEscapes(ch, out);
    }
    run.remove_prefix(ch.size());
  }
  return out;
}

// The conversions of the non-ASCII runs met so far in one text: a profile
// repeats its section names for every user, and each conversion is costly.
class RunConversions {
 public:
  // The reference points into the map, whose elements stay in place as it grows, so it holds for
  // the life of this object.
  const std::string& Written(std::string_view cp932) {
    auto [it, added] = written_.try_emplace(std::string(cp932));
    if (added) it->second = WrittenNonAscii(cp932);
    return it->second;
  }
  // The CP932 bytes of UTF-8 text, or nothing when it is not the UTF-8 of
  // CP932 text.
  const std::optional<std::string>& Read(std::string_view utf8) {
    auto [it, added] = read_.try_emplace(std::string(utf8));
    if (added) {
      std::string cp932 = Utf8ToCp932(utf8);
      // Bad UTF-8 and characters that CP932 lacks have become '?' by now and differ from the input
      // here. Their entry stays empty, so the refusal is remembered too.
      if (Cp932ToUtf8(cp932) == utf8) it->second = std::move(cp932);
    }
    return it->second;
  }

 private:
  std::unordered_map<std::string, std::string> written_;
  std::unordered_map<std::string, std::optional<std::string>> read_;
};

// Splits the bytes into non-ASCII runs, which go through the cache, single bytes that need an
// escape, and plain ASCII stretches, which are copied in one piece.
void AppendQuoted(std::string_view bytes, RunConversions& conversions, std::string& out) {
  out += '"';
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    if (!IsAscii(byte)) {
      // A trail byte may be ASCII (0x40-0x7E): runs end only at a character
      // boundary.
      std::size_t end = 0;
      // For 0x83 0x5C the length is 2, so the 0x5C stays with its lead byte and is not taken for a
      // backslash.
      while (end < bytes.size() && !IsAscii(static_cast<unsigned char>(bytes[end]))) {
        end += Cp932CharLength(bytes.substr(end));
      }
      out += conversions.Written(bytes.substr(0, end));
      bytes.remove_prefix(end);
      continue;
    }
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      // A line feed goes out as \x0A; written raw it would end the line for ParseProfile.
      AppendHexEscapes(bytes.substr(0, 1), out);
    } else {
      std::size_t end = 1;
      while (end < bytes.size() && IsPlainAscii(static_cast<unsigned char>(bytes[end]))) ++end;
      out.append(bytes.substr(0, end));
      bytes.remove_prefix(end);
      continue;
    }
    bytes.remove_prefix(1);
  }
  out += '"';
}

// The path holds the names from the root down to this section; each call leaves it as it found it,
// so siblings can share it.
void AppendSection(const ProfileSection& section, SectionPath& path, RunConversions& conversions, std::string& out) {
  // Only a root without values goes without a line. An empty section still needs its own, both to
  // exist after reading and because SectionLine wants a parent named before its children.
  if (!path.empty() || !section.values.empty()) {
    out += "section";
    for (const std::string& name : path) {
      out += ' ';
      AppendQuoted(name, conversions, out);
    }
    out += '\n';
  }
  // Values go out before the sub-sections, since the parser gives a value line to the section
  // named last.
  for (const ProfileValue& value : section.values) {
    out += "  ";
    AppendQuoted(value.name, conversions, out);
    if (value.type == ProfileValueType::kDword) {
      out += " dword ";
      out += std::to_string(value.dword);
    } else {
      out += " string ";
      AppendQuoted(value.text, conversions, out);
    }
    out += '\n';
  }
  for (const auto& child : section.children) {
    path.push_back(child->name);
    AppendSection(*child, path, conversions, out);
    path.pop_back();
  }
}

// Reads the line piece by piece; every Take... leaves the position after
// what it took and says false when the line does not hold it.
class LineReader {
 public:
  LineReader(std::string_view line, RunConversions& conversions) : rest_(line), conversions_(conversions) {}

  bool AtEnd() const { return rest_.empty(); }
  bool TakeSpaces() {
    const std::size_t n = rest_.find_first_not_of(' ');
    const bool took = n != 0;
    // The search gives npos when nothing but spaces is left, and remove_prefix must not be handed
    // more than the view holds.
    rest_.remove_prefix(n == std::string_view::npos ? rest_.size() : n);
    return took;
  }
  bool TakeWord(std::string_view word) {
    if (rest_.substr(0, word.size()) != word) return false;
    rest_.remove_prefix(word.size());
    return true;
  }
  bool TakeDword(uint32_t& value) {
    if (rest_.empty() || rest_[0] < '0' || rest_[0] > '9') return false;
    const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    // A number above 32 bits, such as 4294967296, is reported as out of range here and refused,
    // not wrapped to 0.
    if (ec != std::errc()) return false;
    rest_.remove_prefix(end - rest_.data());
    return true;
  }
  bool TakeQuoted(std::string& bytes);

 private:
  bool TakeEscape(std::string& bytes);
  std::string_view rest_;
  RunConversions& conversions_;
};

// Gives -1 for anything but a hex digit. Lower case is read as well, though AppendHexEscapes
// writes upper case.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Expects the backslash at the front of the rest, as TakeQuoted has checked, and takes nothing
// when the escape is malformed.
bool LineReader::TakeEscape(std::string& bytes) {
  if (rest_.size() < 2) return false;
  const char kind = rest_[1];
  if (kind == '"' || kind == '\\') {
    bytes += kind;
    rest_.remove_prefix(2);
    return true;
  }
  if (kind != 'x' || rest_.size() < 4 || HexDigit(rest_[2]) < 0 || HexDigit(rest_[3]) < 0) return false;
  // For \x8F this is 8 * 16 + 15 = 143. The byte is CP932 already and goes in without conversion.
  bytes += static_cast<char>(HexDigit(rest_[2]) * 16 + HexDigit(rest_[3]));
  rest_.remove_prefix(4);
  return true;
}

// Gathers CP932 bytes piece by piece up to the closing quote. A line that ends before it fails,
// and bytes then holds whatever was read so far.
bool LineReader::TakeQuoted(std::string& bytes) {
  bytes.clear();
  if (!TakeWord("\"")) return false;
  while (!rest_.empty()) {
    if (rest_[0] == '"') {
      rest_.remove_prefix(1);
      return true;
    }
    if (rest_[0] == '\\') {
      if (!TakeEscape(bytes)) return false;
      continue;
    }
    std::size_t end = 0;
    bool ascii = true;
    // Looking for single bytes works on UTF-8, where every byte of a multi-byte character is 0x80
    // or above.
    for (; end < rest_.size() && rest_[end] != '"' && rest_[end] != '\\'; ++end) {
      const auto byte = static_cast<unsigned char>(rest_[end]);
      // Control bytes count only as \xHH, so a raw tab between quotes fails the line.
      if (byte < 0x20 || byte == 0x7F) return false;
      ascii = ascii && IsAscii(byte);
    }
    const std::string_view run = rest_.substr(0, end);
    if (ascii) {
      bytes += run;
    } else {
      const std::optional<std::string>& cp932 = conversions_.Read(run);
      if (!cp932) return false;
      bytes += *cp932;
    }
    rest_.remove_prefix(end);
  }
  return false;
}

// Builds the tree in place below the given root. Sections are held by unique_ptr, so current_
// stays valid when a list of children grows.
class ProfileParser {
 public:
  explicit ProfileParser(ProfileSection& root) : root_(root) {}

  // Empty when the line is good, else what was expected.
  std::string_view Line(std::string_view line) {
    LineReader reader(line, conversions_);
    // This matches a prefix only; "sections" fails in SectionLine, which wants a space next.
    if (reader.TakeWord("section")) return SectionLine(reader);
    if (!reader.TakeSpaces()) return "a section line or an indented value line";
    return ValueLine(reader);
  }

 private:
  std::string_view SectionLine(LineReader& reader) {
    ProfileSection* section = &root_;
    std::string name;
    bool isNew = false;
    while (!reader.AtEnd()) {
      // Only the last name on a line may be new. With no "A" so far, the line section "A" "B"
      // creates "A", finds more text and stops here; ParseProfile then discards the half-built
      // tree.
      if (isNew) return "a section whose parent came before it";
      if (!reader.TakeWord(" ") || !reader.TakeQuoted(name)) return "a quoted section name";
      ProfileSection* child = section->FindChild(name);
      if (!child) {
        section->children.push_back(std::make_unique<ProfileSection>());
        child = section->children.back().get();
        // The moved-from name can be used again because TakeQuoted clears it first.
        child->name = std::move(name);
        isNew = true;
      }
      section = child;
    }
    if (!isNew && section != &root_) return "a section not named before";
    // The root exists from the start and is never new, so a second bare section line needs a flag
    // to be noticed.
    if (section == &root_ && rootSeen_) return "the root section only once";
    rootSeen_ = rootSeen_ || section == &root_;
    current_ = section;
    return {};
  }

  std::string_view ValueLine(LineReader& reader) {
    // Values of the root need a section line before them too, the bare one.
    if (!current_) return "a section line before the first value";
    ProfileValue value;
    if (!reader.TakeQuoted(value.name)) return "a quoted value name";
    if (current_->FindValue(value.name)) return "a value name not used before in its section";
    // The spaces are part of the word, so exactly one is accepted on either side of the type.
    if (reader.TakeWord(" dword ")) {
      if (!reader.TakeDword(value.dword)) return "a number from 0 to 4294967295";
    } else if (reader.TakeWord(" string ")) {
      value.type = ProfileValueType::kString;
      if (!reader.TakeQuoted(value.text)) return "a quoted string";
    } else {
      return "the type \"dword\" or \"string\"";
    }
    if (!reader.AtEnd()) return "the end of the line";
    // The value joins the section only after its whole line has passed.
    current_->values.push_back(std::move(value));
    return {};
  }

  ProfileSection& root_;
  RunConversions conversions_;
  ProfileSection* current_ = nullptr;
  bool rootSeen_ = false;
};

// True for blank lines as well. Spaces may precede the '#', which cannot hide a value line, as its
// first character after the indent is a quote.
bool IsComment(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  return start == std::string_view::npos || line[start] == '#';
}

}  // namespace

std::string FormatProfile(const ProfileSection& root) {
  std::string out;
  out.reserve(1 << 16);
  out += kHeader;
  out += '\n';
  SectionPath path;
  RunConversions conversions;
  AppendSection(root, path, conversions, out);
  return out;
}

bool ParseProfile(std::string_view text, ProfileSection& root, ProfileParseError& error) {
  root = ProfileSection{};
  ProfileParser parser(root);
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // For a last line "ab" without a line feed, end is 2 and end + 1 would be 3; the minimum keeps
    // the cut within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view expected;
    if (number == 1) {
      if (line != kHeader) expected = "the first line \"# profile 1\"";
    } else if (!IsComment(line)) {
      expected = parser.Line(line);
    }
    if (!expected.empty()) {
      error = {number, std::string(expected)};
      // This frees the section that the parser's current_ may point to, so no further line may be
      // parsed.
      root = ProfileSection{};
      return false;
    }
  }
  if (number == 0) {
    // Empty text never enters the loop, so its lack of a header is reported here.
    error = {1, "the first line \"# profile 1\""};
    return false;
  }
  return true;
}
