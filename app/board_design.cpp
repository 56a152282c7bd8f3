/*
 * Parses the board design text into backgrounds, piece-set names and two menus. One
 * DesignLineReader is handed from part to part, so each Read starts at the line after the one the
 * previous part consumed, and the order of the calls is the order of the file. A Read that fails
 * notes what it expected and returns false, which ends the whole parse; what was already stored
 * remains.
 */
#include "app/board_design.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <string>

#include "platform/native_path.h"

// Lines of the design file split into tokens, comment lines left out.
class DesignLineReader {
 public:
  explicit DesignLineReader(std::istream& in) : in_(in) {}

  // The tokens of the next line that is not a comment; false at the end.
  bool Next(std::vector<std::string>& tokens) {
    std::string line;
    while (std::getline(in_, line)) {
      ++line_;
      // Only a '#' in the very first column makes a comment. A blank line is returned with no
      // tokens, and the callers decide whether they accept it.
      if (!line.empty() && line[0] == '#') continue;
      Split(line, tokens);
      return true;
    }
    line_ = 0;
    return false;
  }

  // Notes what the grammar expected at the line last read; always false.
  bool Fail(std::string expected) {
    // The first failure wins, so a later call cannot replace the place where the parse went wrong.
    if (failure_.expected.empty()) failure_ = {line_, std::move(expected)};
    return false;
  }
  const DesignParseFailure& Failure() const { return failure_; }

 private:
  static void Split(const std::string& line, std::vector<std::string>& tokens) {
    tokens.clear();
    // '\r' counts as a blank because Load opens the file in binary mode and CRLF endings arrive
    // whole.
    const char* const kBlanks = " \t\r\n";
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string::npos) {
      const std::size_t end = line.find_first_of(kBlanks, start);
      // For the last token end may be npos; substr then takes the rest, and the next search
      // returns npos and ends the loop.
      tokens.push_back(line.substr(start, end - start));
      start = line.find_first_not_of(kBlanks, end);
    }
  }

  std::istream& in_;
  int line_ = 0;
  DesignParseFailure failure_;
};

namespace {

// A decimal integer at the start of the token; anything else reads as 0.
int Number(const std::string& token) {
  const char* begin = token.data();
  // std::from_chars does not accept a leading plus sign. Trailing text is ignored, so "12px" gives
  // 12, and a number too large for int gives 0.
  if (*begin == '+') ++begin;
  int value = 0;
  if (std::from_chars(begin, token.data() + token.size(), value).ec != std::errc()) return 0;
  return value;
}

// The next line, which must start with the keyword and hold at least
// `minTokens` tokens in all.
bool KeywordLine(DesignLineReader& in, std::string_view keyword, std::size_t minTokens,
                 std::vector<std::string>& tokens, const char* what) {
  // Blank lines are not skipped here: one standing where a keyword is due fails the parse.
  if (in.Next(tokens) && !tokens.empty() && tokens[0] == keyword && tokens.size() >= minTokens) return true;
  return in.Fail(what);
}

}  // namespace

bool DesignLayout::Read(DesignLineReader& in) {
  std::vector<std::string> tokens;
  do {
    // Unlike the keyword lines, anything ahead of "%item" is passed over, blank lines included.
    if (!in.Next(tokens)) return in.Fail("\"%item\" and 37 numbers");
  } while (tokens.empty() || tokens[0] != "%item");
  int read = 0;
  std::size_t next = 1;
  while (true) {
    // The count runs on across lines, and tokens after the 37th on the same line are dropped. If
    // the file ends after 30 numbers, the failure asks for 7 more.
    for (; next < tokens.size() && read < kCount; ++next) values[read++] = Number(tokens[next]);
    if (read == kCount) return true;
    if (!in.Next(tokens)) return in.Fail(std::to_string(kCount - read) + " more numbers of \"%item\"");
    // Continuation lines have no keyword, so their numbers start at token 0.
    next = 0;
  }
}

bool DesignBackground::Read(DesignLineReader& in) {
  std::vector<std::string> tokens;
  if (!KeywordLine(in, "%data", 3, tokens, "\"%data\" with a layout count and a design name")) return false;
  const int count = Number(tokens[1]);
  if (count <= 0) return in.Fail("a layout count above 0");
  name = tokens[2].c_str();
  layouts.clear();
  for (int i = 0; i < count; ++i) {
    DesignLayout layout;
    if (!layout.Read(in)) return false;
    layouts.push_back(layout);
  }
  return true;
}

int DesignBackground::PickLayout(int clientWidth, int clientHeight) const {
  // The last fitting record wins, so larger layouts have to come later in the file. Index 0 is not
  // tested, being the fallback; a file must therefore hold at least one layout, which Read
  // ensures.
  for (int i = static_cast<int>(layouts.size()) - 1; i >= 1; --i) {
    const DesignLayout& l = layouts[i];
    if (l[DesignLayout::kLeastWidth] <= clientWidth && l[DesignLayout::kLeastHeight] <= clientHeight) return i;
  }
  return 0;
}

bool DesignBackgroundList::Read(DesignLineReader& in) {
  std::vector<std::string> tokens;
  if (!KeywordLine(in, "%background", 2, tokens, "\"%background\" with a count")) return false;
  const int count = Number(tokens[1]);
  if (count <= 0) return in.Fail("a design count above 0");
  for (int i = 0; i < count; ++i) {
    DesignBackground background;
    const bool ok = background.Read(in);
    // Stored before the result is checked, so a half-read design stays available after a failure.
    backgrounds.push_back(std::move(background));
    if (!ok) return false;
  }
  return true;
}

bool DesignKomaList::Read(DesignLineReader& in) {
  std::vector<std::string> tokens;
  if (!KeywordLine(in, "%koma", 2, tokens, "\"%koma\" with a count")) return false;
  const int count = Number(tokens[1]);
  if (count <= 0) return in.Fail("a piece-set count above 0");
  for (int i = 0; i < count; ++i) {
    if (!KeywordLine(in, "%data", 2, tokens, "\"%data\" with a piece-set name")) return false;
    names.emplace_back(tokens[1].c_str());
  }
  return true;
}

bool DesignMenu::Read(DesignLineReader& in) {
  std::vector<std::string> tokens;
  if (!KeywordLine(in, "%menu", 4, tokens, "\"%menu\" with an item count, a width and a height")) return false;
  const int count = Number(tokens[1]);
  width = Number(tokens[2]);
  height = Number(tokens[3]);
  if (count < 1 || width < 1 || height < 1) return in.Fail("a menu count, width and height of 1 or more");
  for (int i = 0; i < count; ++i) {
    if (!KeywordLine(in, "%data", 5, tokens, "\"%data\" with four numbers")) return false;
    const DesignMenuItem item{Number(tokens[1]), Number(tokens[2]), Number(tokens[3]), Number(tokens[4])};
    // A token that is not a number reads as 0 and passes; only negative values are refused.
    if (item.left < 0 || item.top < 0 || item.right < 0 || item.bottom < 0) {
      return in.Fail("menu numbers of 0 or more");
    }
    items.push_back(item);
  }
  return true;
}

void BoardDesign::Clear() {
  failure = {};
  backgrounds = {};
  komaList = {};
  menu = {};
  secondMenu = {};
}

bool BoardDesign::Load(std::string_view systemPath) {
  std::ifstream file(NativePath(systemPath), std::ios::binary);
  // When the file cannot be opened Parse does not run, so the earlier design and failure are left
  // as they were.
  return file && Parse(file);
}

bool BoardDesign::Parse(std::istream& file) {
  // The Read methods of the lists and menus append, so a second parse without this would add to
  // the first.
  Clear();
  DesignLineReader in(file);
  const bool read = backgrounds.Read(in) && komaList.Read(in) && menu.Read(in) && secondMenu.Read(in);
  failure = in.Failure();
  return read;
}
