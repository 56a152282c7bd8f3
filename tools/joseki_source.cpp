/*
 * Compiles text lines of opening moves into the binary image of a book. The text is split into
 * words, parsed into Line records, and AddLine plays each one from its start position, storing
 * every checked move in Content under the hash of the position before it. FileImage then lays
 * Content out as a hash table of buckets, entries and moves. The build functions stop at the first
 * failure and leave its place and reason in error. BuildBooks works through books.txt and cuts
 * lines at each book's plies, while BuildBook takes one file with its lines whole.
 */
#include "tools/joseki_source.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/book/joseki_move.h"
#include "engine/book/joseki_select.h"
#include "engine/eval/senkei.h"
#include "engine/interface/board_conversion.h"
#include "record/kyokumen.h"
#include "tools/devkit/usi_move.h"

namespace jdb {
namespace {

// FileImage writes an entry's move count in one byte, which sets this limit.
constexpr size_t kMaxEntryMoves = 255;

struct TextLine {
  int number;
  std::vector<std::string> words;
};

// Everything from '#' on is dropped, and lines left without words are skipped but still counted,
// so the numbers in error messages match the source. A carriage return counts as white space and
// does no harm to the last word.
std::vector<TextLine> WordsByLine(const std::string& text) {
  std::vector<TextLine> lines;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::istringstream words(raw.substr(0, raw.find('#')));
    TextLine line{number, {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()}};
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// A decimal number, or hexadecimal after "0x".
std::optional<int> ToInt(const std::string& word) {
  // from_chars knows no "0x" prefix, so it is stepped over here: "0x300" gives 768. The whole word
  // has to be used up, which refuses "12a" and a bare "0x".
  const bool hex = word.starts_with("0x");
  const char* begin = word.data() + (hex ? 2 : 0);
  const char* end = word.data() + word.size();
  int value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

// "1,2,31" as a strategy mask; nothing for an empty list or a number outside 1-32.
std::optional<uint32_t> ToMask(const std::string& word) {
  uint32_t mask = 0;
  std::istringstream in(word);
  // A repeated number sets the same bit again. An empty item between two commas is refused by
  // ToInt, but a comma at the end yields no further item and passes.
  for (std::string item; std::getline(in, item, ',');) {
    const auto strategy = ToInt(item);
    if (!strategy || *strategy < 1 || *strategy > 32) return std::nullopt;
    mask |= SenkeiBit(*strategy);
  }
  if (mask == 0) return std::nullopt;
  return mask;
}

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

bool Fail(std::string& error, const std::string& where, const std::string& what) {
  error = where + ": " + what;
  return false;
}

// "line level L sente S,.. gote S,.." into `line`.
bool ParseLineDirective(const TextLine& text, Line& line) {
  const auto& w = text.words;
  if (w.size() != 7 || w[1] != "level" || w[3] != "sente" || w[5] != "gote") return false;
  const auto level = ToInt(w[2]);
  const auto sente = ToMask(w[4]);
  const auto gote = ToMask(w[6]);
  // All fields are checked before the first is written, so a refused directive leaves the line as
  // it was.
  if (!level || *level < 0 || *level >= kJosekiLevels || !sente || !gote) return false;
  line.level = *level;
  line.masks[0] = *sente;
  line.masks[1] = *gote;
  return true;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The book move of a legal move, in the mover's frame.
uint16_t EncodeMove(const Sashite& s, int mover, int level) {
  // File 0 marks a drop in place of the hand's own code. Gote's moves are turned so that both
  // sides are stored in one frame; the level is put in after the turn.
  JosekiMoveFields m{s.IsDrop() ? 0 : s.fromFile, s.fromRank, s.toFile, s.toRank, s.promote != 0, 0};
  if (mover == 1) m = JosekiTurnMove(m);
  m.level = level;
  return JosekiEncodeMove(m);
}

// True when the engine, in this position, plays the book move.
bool EnginePlays(const Kyokumen& k, uint16_t move) {
  // A legal move can still be one that the engine does not match, so the position is set up afresh
  // and the encoded move is looked up in it.
  uint8_t board[kEngineBanSize];
  k.ToEngineBan(board);
  EnginePosition pos;
  if (SetupEnginePosition(pos, board, k.teban) != 0) return false;
  EngineMove played;
  return JosekiMatchMove(pos, move, played);
}

// Merges the move into the entry; false when the entry would hold more
// moves than the format counts.
bool Store(std::vector<StoredMove>& moves, uint16_t move, uint32_t mask) {
  // The top two bits hold the level and the rest identifies the move. When two lines give the same
  // move, the smaller level bits win and the masks are joined: 0x4000 and 0x8000 leave 0x4000.
  constexpr uint16_t kLevelBits = 0xC000;
  for (StoredMove& stored : moves) {
    if ((stored.move & ~kLevelBits) != (move & ~kLevelBits)) continue;
    stored.move = static_cast<uint16_t>(std::min(stored.move & kLevelBits, move & kLevelBits) | (move & ~kLevelBits));
    stored.mask |= mask;
    return true;
  }
  // Tested after the search, so a move already present can still be merged into a full entry.
  if (moves.size() == kMaxEntryMoves) return false;
  moves.push_back({move, mask});
  return true;
}

bool IsPrime(uint32_t n) {
  if (n < 2) return false;
  for (uint32_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// Bytes above the given width are dropped without notice, so callers must make sure that the value
// fits. 0x0102 in two bytes becomes 02 01.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

namespace {

bool ParseLinesInto(const std::string& text, const std::string& fileName, std::vector<Line>& lines,
                    std::string& error) {
  int start = -1;
  // The range is evaluated before the loop variable exists, so WordsByLine receives the parameter
  // text and not the TextLine of the same name.
  for (const TextLine& text : WordsByLine(text)) {
    const std::string where = Where(fileName, text.number);
    if (text.words[0] == "start") {
      const auto set = text.words.size() == 2 ? ToInt(text.words[1]) : std::nullopt;
      if (!set || !teaiwari::IsNamedSet(*set) || *set == teaiwari::kTsumeShogi) {
        return Fail(error, where, "expected \"start SET\" with a named handicap set such as 0x000 or 0x300");
      }
      // Stays in force for all following line directives until the next start.
      start = *set;
    } else if (text.words[0] == "line") {
      if (start < 0) return Fail(error, where, "a line before the first start directive");
      Line line{start, 0, {0, 0}, {}, where};
      if (!ParseLineDirective(text, line)) {
        return Fail(error, where, "expected \"line level 0-3 sente S,.. gote S,..\" with strategies 1-32");
      }
      lines.push_back(std::move(line));
    } else {
      if (lines.empty()) return Fail(error, where, "moves before the first line directive");
      // The moves of one line may run over several text lines, so each is appended to the latest
      // directive.
      lines.back().moves.insert(lines.back().moves.end(), text.words.begin(), text.words.end());
    }
  }
  // Whether a line stayed empty is known only once the whole text has been read.
  for (const Line& line : lines) {
    if (line.moves.empty()) return Fail(error, line.where, "a line without moves");
  }
  return true;
}

}  // namespace

std::optional<std::vector<Line>> ParseLines(const std::string& text, const std::string& fileName, std::string& error) {
  std::vector<Line> lines;
  if (!ParseLinesInto(text, fileName, lines, error)) return std::nullopt;
  return lines;
}

std::optional<std::vector<BookPlan>> ParseBookList(const std::string& text, std::string& error) {
  std::vector<BookPlan> books;
  for (const TextLine& line : WordsByLine(text)) {
    const auto& w = line.words;
    // A number that cannot be read becomes 0 and is refused together with plies below 1.
    const int plies = w.size() >= 5 ? ToInt(w[3]).value_or(0) : 0;
    if (w[0] != "book" || w.size() < 5 || w[2] != "plies" || plies < 1) {
      Fail(error, Where("books.txt", line.number), "expected \"book NAME plies N FILE [FILE ...]\"");
      return std::nullopt;
    }
    books.push_back({w[1], plies, {w.begin() + 4, w.end()}});
  }
  return books;
}

bool AddLine(const Line& line, int plies, Content& content, std::string& error) {
  Kyokumen k;
  k.Init(line.start);
  const int count = std::min(plies, static_cast<int>(line.moves.size()));
  for (int i = 0; i < count; ++i) {
    const std::string what = "move " + std::to_string(i + 1) + " " + line.moves[i];
    Sashite s;
    if (!devkit::ParseUsiMove(k, line.moves[i], s) || !devkit::IsLegal(k, s)) {
      return Fail(error, line.where, what + " is not a legal move");
    }
    const uint16_t move = EncodeMove(s, k.teban, line.level);
    if (!EnginePlays(k, move)) return Fail(error, line.where, what + " is a move the engine never plays");
    // Hash, mover and encoded move all belong to the position before the move, so k.Move has to
    // come last. The halves are swapped in the key, and FileImage swaps them back by writing
    // second before first.
    const auto hash = k.Hash();
    if (!Store(content[{hash[1], hash[0]}], move, line.masks[k.teban])) {
      return Fail(error, line.where, what + ": its position has more book moves than an entry holds");
    }
    k.Move(s);
  }
  return true;
}

// The smallest prime not below the number of entries, and at least 101: no entries give 101
// buckets, 102 entries give 103. The modulo in FileImage thus never divides by zero.
uint32_t BucketCount(size_t entries) {
  auto n = static_cast<uint32_t>(std::max<size_t>(entries, 101));
  while (!IsPrime(n)) ++n;
  return n;
}

std::string FileImage(const Content& content, int version) {
  const int countBytes = version == 2 ? 2 : 4;
  const uint32_t nh = BucketCount(content.size());
  // Entries by bucket, and within a bucket in descending key order.
  std::vector<std::vector<Content::const_iterator>> buckets(nh);
  uint32_t moveCount = 0;
  for (auto it = content.begin(); it != content.end(); ++it) {
    buckets[(it->first.first ^ it->first.second) % nh].push_back(it);
    moveCount += static_cast<uint32_t>(it->second.size());
  }
  // The map hands out its keys in ascending order, so reversing each bucket gives the descending
  // order.
  for (auto& bucket : buckets) std::reverse(bucket.begin(), bucket.end());

  std::string out(version == 2 ? "JoSeKi2" : "JoSeKi3");
  // The string constructor stops at the terminator, so the zero that fills the mark up to 8 bytes
  // is added by hand.
  out.push_back('\0');
  PutLittleEndian(out, nh, countBytes);
  PutLittleEndian(out, static_cast<uint32_t>(content.size()), countBytes);
  PutLittleEndian(out, moveCount, countBytes);
  // Running index of a bucket's first entry: bucket sizes 2, 0, 3 give 0, 2, 2. The entries below
  // must be written in the same bucket order for these indexes to hold.
  uint32_t first = 0;
  for (const auto& bucket : buckets) {
    PutLittleEndian(out, first, countBytes);
    PutLittleEndian(out, static_cast<uint32_t>(bucket.size()), 2);
    first += static_cast<uint32_t>(bucket.size());
  }
  for (const auto& bucket : buckets) {
    for (const auto& entry : bucket) {
      PutLittleEndian(out, entry->first.second, 4);
      PutLittleEndian(out, entry->first.first, 4);
      PutLittleEndian(out, static_cast<uint32_t>(entry->second.size()), 1);
      for (const StoredMove& m : entry->second) {
        PutLittleEndian(out, m.move, 2);
        PutLittleEndian(out, m.mask, 4);
      }
    }
  }
  return out;
}

std::optional<std::map<std::string, std::string>> BuildBooks(const std::filesystem::path& folder, std::string& error) {
  const auto listText = ReadText(folder / "books.txt", error);
  if (!listText) return std::nullopt;
  const auto books = ParseBookList(*listText, error);
  if (!books) return std::nullopt;
  std::map<std::string, std::vector<Line>> linesByFile;
  std::map<std::string, std::string> images;
  for (const BookPlan& book : *books) {
    Content content;
    for (const std::string& file : book.files) {
      // A file named by several books is read and parsed once; only the cut at plies differs
      // between them.
      if (!linesByFile.contains(file)) {
        const auto text = ReadText(folder / file, error);
        const auto lines = text ? ParseLines(*text, file, error) : std::nullopt;
        if (!lines) return std::nullopt;
        linesByFile[file] = *lines;
      }
      for (const Line& line : linesByFile[file]) {
        if (!AddLine(line, book.plies, content, error)) return std::nullopt;
      }
    }
    // Two books of the same name share one key, so the later one replaces the earlier.
    images[book.name + ".jdb"] = FileImage(content);
  }
  return images;
}

std::optional<std::string> BuildBook(const std::filesystem::path& lineFile, int version, std::string& error) {
  const auto text = ReadText(lineFile, error);
  const auto lines = text ? ParseLines(*text, lineFile.filename().string(), error) : std::nullopt;
  if (!lines) return std::nullopt;
  Content content;
  for (const Line& line : *lines) {
    if (!AddLine(line, static_cast<int>(line.moves.size()), content, error)) return std::nullopt;
  }
  size_t moves = 0;
  for (const auto& entry : content) moves += entry.second.size();
  // Version 2 writes these counts in two bytes. The bucket count is never below the entry count,
  // so testing it covers the entries too.
  if (version == 2 && (BucketCount(content.size()) > 0xFFFF || moves > 0xFFFF)) {
    error = lineFile.string() + ": too large for the 16-bit counts of version 2";
    return std::nullopt;
  }
  return FileImage(content, version);
}

}  // namespace jdb
