// Refuses plain narrow literals that hold non-ASCII bytes without the `_sj`
// (or `_sjv`) suffix: the system's text is CP932, the sources are UTF-8, so
// such a literal would put UTF-8 bytes where CP932 is expected.
//
//   check_sj_literals PATH...
//
// A folder is searched for *.h *.hpp *.cpp *.cc *.inc, leaving out hidden
// folders, build folders (names starting with "build") and the generated
// platform/cp932_table.inc; a file is checked whatever its name. Prints
// file:line for each offending literal (the line where it starts) and exits
// with 1 when there was one.
//
// Comments may hold any text. Literals with an encoding prefix (u8, u, U, L)
// are not narrow and not checked; raw strings, escapes, digit separators and
// character literals are understood.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsNonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool IsEncodingPrefix(std::string_view prefix) {
  return prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
}

// Scans one source text, collecting the start lines of offending literals.
class LiteralScanner {
 public:
  explicit LiteralScanner(std::string_view text) : text_(text) {}

  std::vector<int> Scan() {
    while (pos_ < text_.size()) {
      if (StartsWith("//")) {
        SkipLineComment();
      } else if (StartsWith("/*")) {
        SkipBlockComment();
      } else if (text_[pos_] == '"') {
        ScanString();
      } else if (text_[pos_] == '\'') {
        ScanCharacter();
      } else {
        Advance();
      }
    }
    return offending_;
  }

 private:
  bool StartsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

  void Advance() {
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }

  // The identifier that ends right before the current position, e.g. the
  // prefix of a literal.
  std::string_view IdentifierBefore() const {
    std::size_t start = pos_;
    while (start > 0 && IsIdentifierChar(text_[start - 1])) --start;
    return text_.substr(start, pos_ - start);
  }

  // Whether the quote at the current position is a digit separator: it
  // continues a number such as 1'000 or 0x1'AB'CD.
  bool InsideNumber() const {
    std::size_t start = pos_;
    while (start > 0 && (IsIdentifierChar(text_[start - 1]) || text_[start - 1] == '\'' || text_[start - 1] == '.'))
      --start;
    return start < pos_ && text_[start] >= '0' && text_[start] <= '9';
  }

  std::string_view IdentifierAfter() const {
    std::size_t end = pos_;
    while (end < text_.size() && IsIdentifierChar(text_[end])) ++end;
    return text_.substr(pos_, end - pos_);
  }

  void SkipLineComment() {
    while (pos_ < text_.size() && text_[pos_] != '\n') {
      if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) Advance();  // a spliced line goes on
      Advance();
    }
  }

  void SkipBlockComment() {
    pos_ += 2;
    while (pos_ < text_.size() && !StartsWith("*/")) Advance();
    pos_ = std::min(pos_ + 2, text_.size());
  }

  // Moves past a quoted body up to the closing quote; true when it held a
  // non-ASCII byte.
  bool SkipQuoted(char quote) {
    bool nonAscii = false;
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != quote && text_[pos_] != '\n') {
      if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) Advance();
      nonAscii |= IsNonAscii(text_[pos_]);
      Advance();
    }
    if (pos_ < text_.size() && text_[pos_] == quote) ++pos_;
    return nonAscii;
  }

  bool SkipRawBody() {
    const std::size_t open = text_.find('(', pos_);
    if (open == std::string_view::npos) {
      pos_ = text_.size();
      return false;
    }
    const std::string closing = ")" + std::string(text_.substr(pos_ + 1, open - pos_ - 1)) + "\"";
    const std::size_t close = std::min(text_.find(closing, open), text_.size());
    const std::string_view body = text_.substr(pos_, close - pos_);
    line_ += static_cast<int>(std::count(body.begin(), body.end(), '\n'));
    pos_ = std::min(close + closing.size(), text_.size());
    return std::any_of(body.begin(), body.end(), IsNonAscii);
  }

  void ScanString() {
    const std::string_view prefix = IdentifierBefore();
    const bool raw = prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
    const bool narrow = !IsEncodingPrefix(raw ? prefix.substr(0, prefix.size() - 1) : prefix);
    const int startLine = line_;
    const bool nonAscii = raw ? SkipRawBody() : SkipQuoted('"');
    const std::string_view suffix = IdentifierAfter();
    if (narrow && nonAscii && suffix != "_sj" && suffix != "_sjv") offending_.push_back(startLine);
  }

  void ScanCharacter() {
    if (InsideNumber()) {
      ++pos_;
      return;
    }
    const bool narrow = !IsEncodingPrefix(IdentifierBefore());
    const int startLine = line_;
    if (SkipQuoted('\'') && narrow) offending_.push_back(startLine);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::vector<int> offending_;
};

bool IsSourceFile(const fs::path& path) {
  static const std::string_view kExtensions[] = {".h", ".hpp", ".cpp", ".cc", ".inc"};
  const std::string ext = path.extension().string();
  return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

bool IsSkippedFolder(const fs::path& folder) {
  const std::string name = folder.filename().string();
  return name.starts_with(".") || name.starts_with("build");
}

std::vector<fs::path> SourceFiles(const fs::path& root) {
  std::vector<fs::path> files;
  const fs::path generated = root / "platform" / "cp932_table.inc";
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && IsSkippedFolder(it->path())) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && IsSourceFile(it->path()) && it->path() != generated) {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Prints the offending literals of one file; the number found, or -1 when
// the file cannot be read.
int CheckFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path.string() << ": cannot be read\n";
    return -1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<int> lines = LiteralScanner(text).Scan();
  for (int line : lines) {
    std::cout << path.string() << ":" << line << ": non-ASCII narrow literal without _sj\n";
  }
  return static_cast<int>(lines.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: check_sj_literals PATH...\n";
    return 2;
  }
  int found = 0;
  bool unreadable = false;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    const fs::path path = argv[i];
    const std::vector<fs::path> files = fs::is_directory(path, ec) ? SourceFiles(path) : std::vector<fs::path>{path};
    for (const fs::path& file : files) {
      const int n = CheckFile(file);
      unreadable |= n < 0;
      found += std::max(n, 0);
    }
  }
  if (found > 0) std::cout << found << " literal(s) need _sj\n";
  return unreadable ? 2 : found > 0 ? 1 : 0;
}
