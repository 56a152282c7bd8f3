/*
 * Parses an index text line by line into a flat list of entries that point to their parents, and
 * answers the dialog's questions about that list. IndexReader keeps a stack of open folders, each
 * with the number of entries it still expects; a record or a completed folder counts one off the
 * level above it. Reading ends with the text or when the top level is full.
 */
#include "app/kifu_index.h"

#include <array>
#include <climits>

#include "app/training_data.h"
#include "platform/native_path.h"

namespace {

// The top level takes any number of entries.
constexpr int kTopLevelCount = 1048576;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The text up to the first TAB, CR or LF; text keeps what follows.
std::string TakeField(std::string_view& text) {
  // The separator stays in text, so callers skip blanks before reading the next field.
  const std::size_t end = text.find_first_of("\t\r\n");
  const std::string field(text.substr(0, end));
  text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  return field;
}

// A decimal number with an optional sign, 0 when none stands there.
int ReadCount(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long long value = 0;
  for (; !text.empty() && text.front() >= '0' && text.front() <= '9'; text.remove_prefix(1)) {
    // Digits past INT_MAX are consumed but no longer added, which keeps value from overflowing
    // however long the number is; the return clamps it.
    if (value <= INT_MAX) value = value * 10 + (text.front() - '0');
  }
  if (negative) value = -value;
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

class IndexReader {
 public:
  IndexReader(std::string_view kifuFolder, std::string_view previousPath)
      : kifuFolder_(kifuFolder), previousPath_(previousPath) {
    levels_[0] = {-1, kTopLevelCount};
  }

  // False once the top level is closed.
  bool ReadLine(std::string_view line) {
    if (line.size() < 5 || line.front() != '%') return true;
    const std::string_view keyword = line.substr(0, 5);
    // Blanks include TAB, so in "%node<TAB>5" the 5 becomes the title, and the missing count reads
    // as 0 and is raised to 1.
    std::string_view rest = SkipBlanks(line.substr(5));
    if (keyword == "%node") {
      std::string title = TakeField(rest);
      const int count = ReadCount(SkipBlanks(rest));
      return AddFolder(std::move(title), count < 1 ? 1 : count);
    }
    if (keyword == "%leaf") {
      std::string title = TakeField(rest);
      rest = SkipBlanks(rest);
      return AddRecord(std::move(title), TakeField(rest));
    }
    return true;
  }

  // Moves the index out, so it is called once, after the last line.
  KifuIndex Take() { return std::move(index_); }

 private:
  struct Level {
    int folder;     // its entry, -1 for the top level
    int remaining;  // entries still to come
  };

  // The parent is the folder open now, so this runs before a new level is pushed. Folders
  // therefore stand before their contents in the list.
  int Insert(std::string title, int file, int count) {
    index_.entries.push_back({std::move(title), levels_[depth_].folder, file, count});
    return static_cast<int>(index_.entries.size()) - 1;
  }

  bool AddFolder(std::string title, int count) {
    const int entry = Insert(std::move(title), -1, count);
    // Below the deepest level a folder is one more entry of the folder above.
    if (depth_ == kKifuIndexMaxDepth) return CountEntry();
    levels_[++depth_] = {entry, count};
    return true;
  }

  bool AddRecord(std::string title, std::string file) {
    // The file's position is the size before the push below. The path is compared before file is
    // moved away, and of several equal paths the last one stays preselected.
    const int entry = Insert(std::move(title), static_cast<int>(index_.files.size()), 0);
    if (kifuFolder_ + file == previousPath_) index_.preselected = entry;
    index_.files.push_back(std::move(file));
    return CountEntry();
  }

  // One entry of the current level done; closes every level it completes.
  bool CountEntry() {
    // Example: after a "%node" with count 2, the first record leaves 1 and the second 0; the
    // folder closes and the top level loses one entry, not three.
    while (--levels_[depth_].remaining <= 0) {
      if (depth_ == 0) return false;
      --depth_;
    }
    return true;
  }

  std::string kifuFolder_;
  // Only a view: the caller's text must outlive the reader.
  std::string_view previousPath_;
  std::array<Level, kKifuIndexMaxDepth + 1> levels_{};
  int depth_ = 0;
  KifuIndex index_;
};

}  // namespace

std::vector<int> KifuIndex::FoldersToExpand() const {
  std::vector<int> folders;
  if (preselected >= 0) {
    // Follows the parents from the inside out and inserts each at the front, which gives the
    // outermost first.
    for (int f = entries[preselected].parent; f >= 0; f = entries[f].parent) folders.insert(folders.begin(), f);
  } else if (!entries.empty() && entries.front().IsFolder()) {
    folders.push_back(0);
  }
  return folders;
}

std::optional<std::string> KifuIndex::ChosenPath(int entry, std::string_view kifuFolder) const {
  if (entry < 0 || entry >= static_cast<int>(entries.size()) || entries[entry].IsFolder()) return std::nullopt;
  return std::string(kifuFolder) + files[entries[entry].file];
}

KifuIndex ParseKifuIndex(std::string_view text, std::string_view kifuFolder, std::string_view previousPath) {
  IndexReader reader(kifuFolder, previousPath);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // The line keeps its '\n', at which TakeField stops; a last line without one is read too.
    const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(line.size());
    if (!reader.ReadLine(line)) break;
  }
  return reader.Take();
}

std::string KifuFolderOf(std::string_view installFolder) { return std::string(installFolder) + "kifu\\"; }

KifuIndex LoadKifuIndex(std::string_view installFolder, std::string_view indexName, std::string_view previousPath) {
  const std::string kifuFolder = KifuFolderOf(installFolder);
  std::string text;
  if (!ReadWholeFile(NativePath(kifuFolder + std::string(indexName)), text)) return {};
  return ParseKifuIndex(text, kifuFolder, previousPath);
}
