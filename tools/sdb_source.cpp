/*
 * Turns two source texts into piece-square tables and the tables into the bytes of the SDB file.
 * Each text is split into numbered lines of words; ParseBase fills strategy 0 from the first, then
 * StrategyParser overlays the other strategies on copies of it, so the base has to be complete
 * before the second text is read. Parsing stops at the first failure, which Errors words with file
 * and line. Paths are only checked for legal steps and recorded while parsing. Whether their
 * values rise is a separate question for FirstFallingPath, which needs the finished tables, and
 * FileImage does not ask it.
 */
#include "tools/sdb_source.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sdb {

// The position in this list is the group number used throughout: it selects the case in IsMoveOf
// and the table within a Block, and so fixes the order in the file image. Reordering the names
// means changing all of these together.
const char* const kGroupNames[kGroups] = {"rook",  "bishop", "gold", "silver",      "knight",
                                          "lance", "pawn",   "king", "dragon_horse"};

// Works on the file and rank differences alone, with no limit on the length of a line move.
// Staying on the same square is no move for any group.
bool IsMoveOf(int group, Square from, Square to) {
  const int dx = to.file - from.file;
  const int dy = to.rank - from.rank;  // negative is forward for the first player
  const int ax = std::abs(dx);
  const int ay = std::abs(dy);
  const bool kingStep = std::max(ax, ay) == 1;
  // Exactly one difference may be zero, which also excludes a move that goes nowhere.
  const bool rookLine = (dx == 0) != (dy == 0);
  const bool bishopLine = ax == ay && ax != 0;
  switch (group) {
    case 0: return rookLine;
    case 1: return bishopLine;
    // A king step without the two backward diagonals: 68 to 69 passes, 68 to 79 has dy 1 and dx 1
    // and is refused.
    case 2: return kingStep && !(dy == 1 && dx != 0);
    case 3: return (ax == 1 && ay == 1) || (dx == 0 && dy == -1);
    // Two ranks forward and one file to either side, as in 89 to 77, where dx is -1 and dy is -2.
    case 4: return ax == 1 && dy == -2;
    case 5: return dx == 0 && dy < 0;
    case 6: return dx == 0 && dy == -1;
    case 7: return kingStep;
    case 8: return rookLine || bishopLine;
  }
  return false;
}

namespace {

// The number is the 1-based line in the source text, with blank and comment lines counted, so that
// messages point to the right place. WordsByLine keeps no line without words, which is why the
// parsers read words[0] unchecked.
struct Line {
  int number;
  std::vector<std::string> words;
};

std::vector<Line> WordsByLine(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    // Without a '#', find returns npos and substr keeps the whole line. Splitting at white space
    // also drops the carriage return of a CRLF line, which the binary read leaves in.
    std::istringstream words(raw.substr(0, raw.find('#')));
    Line line{number, {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()}};
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// The whole word must be a number that fits an int: "-5" passes, while "+5", "5x" and an
// overflowing value give nothing.
std::optional<int> ToInt(const std::string& word) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Zero is no file or rank, so "90" is refused, as is a word of another length. Words::Squares uses
// this refusal to find the end of a list.
std::optional<Square> ToSquare(const std::string& word) {
  if (word.size() != 2 || word[0] < '1' || word[0] > '9' || word[1] < '1' || word[1] > '9') return std::nullopt;
  return Square{word[0] - '0', word[1] - '0'};
}

int GroupIndex(const std::string& word) {
  for (int g = 0; g < kGroups; ++g) {
    if (word == kGroupNames[g]) return g;
  }
  return -1;
}

// The larger difference counts, since a diagonal step covers a file and a rank at once: from 88 to
// 76 it is max(1, 2) = 2.
int KingDistance(Square a, Square b) { return std::max(std::abs(a.file - b.file), std::abs(a.rank - b.rank)); }

// Reports the first failure of one source file as "FILE:LINE: what".
class Errors {
 public:
  Errors(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}
  bool At(const Line& line, const std::string& what) { return At(line.number, what); }
  // Returns false so that a parser can report and fail in one statement, "return errors.At(...)".
  bool At(int line, const std::string& what) {
    error_ = file_ + ":" + std::to_string(line) + ": " + what;
    return false;
  }

 private:
  std::string file_;
  // Refers to the caller's string, which must outlive this object.
  std::string& error_;
};

// Accepts phases and tables in any order, and a phase may be reopened later; the seen flags refuse
// a repeated table at once and find a missing one at the end.
bool ParseBase(const std::vector<Line>& lines, std::array<Block, kPhases>& base, std::string& error) {
  Errors errors("base.txt", error);
  bool seen[kPhases][kGroups] = {};
  int phase = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.words[0] == "phase") {
      const auto p = line.words.size() == 2 ? ToInt(line.words[1]) : std::nullopt;
      if (!p || *p < 0 || *p >= kPhases) return errors.At(line, "expected \"phase 0\", \"phase 1\" or \"phase 2\"");
      phase = *p;
      continue;
    }
    const int group = GroupIndex(line.words[0]);
    if (group < 0 || line.words.size() != 1) return errors.At(line, "expected a group name or a phase line");
    if (phase < 0) return errors.At(line, "table before the first phase line");
    if (seen[phase][group]) return errors.At(line, "second " + line.words[0] + " table in this phase");
    seen[phase][group] = true;
    for (int row = 0; row < 9; ++row) {
      // Advancing i here consumes the rows, so the outer loop resumes after the table. When the
      // text ends early there is no row to blame, and the message names the table's heading line.
      if (++i == lines.size()) return errors.At(line, "the " + line.words[0] + " table has fewer than 9 rows");
      const Line& values = lines[i];
      if (values.words.size() != 9) return errors.At(values, "a row needs 9 values");
      for (int column = 0; column < 9; ++column) {
        const auto v = ToInt(values.words[column]);
        if (!v) return errors.At(values, "not a number: " + values.words[column]);
        // The rows are already in the order of DiagramIndex: square 88 is row 7, column 1, index
        // 64, and (8 - 1) * 9 + (9 - 8) is 64 too.
        base[phase][group][row * 9 + column] = *v;
      }
    }
  }
  for (int p = 0; p < kPhases; ++p) {
    for (int g = 0; g < kGroups; ++g) {
      if (!seen[p][g]) {
        // A missing table has no line of its own, so the last line with words stands in, or 0 for
        // a text without any.
        return errors.At(lines.empty() ? 0 : lines.back().number,
                         "phase " + std::to_string(p) + " has no " + kGroupNames[g] + " table");
      }
    }
  }
  return true;
}

// Reads the words of one directive in order.
class Words {
 public:
  // Starts at 1 because word 0 is the directive itself, already examined by the caller. The words
  // are held by reference, so the Line must outlive this reader.
  explicit Words(const Line& line) : words_(line.words), next_(1) {}
  bool Done() const { return next_ == words_.size(); }
  const std::string* Peek() const { return Done() ? nullptr : &words_[next_]; }
  const std::string* Take() { return Done() ? nullptr : &words_[next_++]; }
  std::optional<int> Int() {
    // The word is consumed even when it is no number; the same holds for Keyword on a mismatch.
    // Callers treat either as an error and do not try the word again.
    const std::string* w = Take();
    return w ? ToInt(*w) : std::nullopt;
  }
  bool Keyword(const char* keyword) {
    const std::string* w = Take();
    return w && *w == keyword;
  }
  // Squares up to the next word that is none, or the end.
  std::optional<std::vector<Square>> Squares() {
    std::vector<Square> squares;
    while (const std::string* w = Peek()) {
      const auto square = ToSquare(*w);
      // The word that ends the list stays unread for the caller: "88 78 peak 40" yields two
      // squares, and the next Take returns "peak".
      if (!square) break;
      squares.push_back(*square);
      ++next_;
    }
    if (squares.empty()) return std::nullopt;
    return squares;
  }

 private:
  const std::vector<std::string>& words_;
  std::size_t next_;
};

// Applies the directives one line at a time to the strategy named by the latest strategy line. It
// expects blocks[0] to be filled already, because each described strategy begins as a copy of it.
class StrategyParser {
 public:
  StrategyParser(Sources& sources, std::string& error) : sources_(sources), errors_("strategies.txt", error) {}

  bool Parse(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      if (!Directive(line)) return false;
    }
    // Strategies without a description are filled only now, after the last line, which is why Copy
    // refuses them as a source.
    for (int s = 1; s < kStrategies; ++s) {
      if (!described_[s]) sources_.blocks[s] = sources_.blocks[0];
    }
    return true;
  }

 private:
  bool Directive(const Line& line) {
    const std::string& verb = line.words[0];
    if (verb == "strategy") return Begin(line);
    if (current_ < 0) return errors_.At(line, "\"" + verb + "\" before the first strategy line");
    // Copy is dispatched before started_ is set, so that it can tell whether another directive
    // came first in this strategy.
    if (verb == "copy") return Copy(line);
    started_ = true;
    if (verb == "phase") return Phases(line);
    if (phases_.empty()) return errors_.At(line, "\"" + verb + "\" before the first phase line of the strategy");
    if (verb == "path") return Path(line);
    if (current_ == 0) return errors_.At(line, "strategy 0 takes paths only; its tables are base.txt");
    if (verb == "castle") return Castle(line);
    if (verb == "rook") return Rook(line);
    if (verb == "add") return Add(line);
    return errors_.At(line, "unknown directive \"" + verb + "\"");
  }

  bool Begin(const Line& line) {
    Words w(line);
    const auto n = w.Int();
    if (!n || !w.Done() || *n < 0 || *n >= kStrategies) return errors_.At(line, "expected \"strategy N\", N 0-31");
    // current_ starts at -1, so strategy 0 may come first. Requiring a larger number each time
    // also rules out describing a strategy twice.
    if (*n <= current_) return errors_.At(line, "strategies must come in ascending order");
    current_ = *n;
    described_[current_] = true;
    sources_.blocks[current_] = sources_.blocks[0];
    // Phases do not carry over; each strategy needs its own phase line before any path, castle,
    // rook or add.
    phases_.clear();
    started_ = false;
    return true;
  }

  bool Copy(const Line& line) {
    Words w(line);
    const auto m = w.Int();
    if (!m || !w.Done()) return errors_.At(line, "expected \"copy M\"");
    if (started_ || current_ == 0) return errors_.At(line, "copy must be the first line of a strategy other than 0");
    // Strategy 0 is allowed without a description since base.txt supplies it. An undescribed one
    // still holds zeros at this point.
    if (*m < 0 || *m >= current_ || (*m > 0 && !described_[*m])) {
      return errors_.At(line, "copy needs strategy 0 or one described above");
    }
    sources_.blocks[current_] = sources_.blocks[*m];
    // Setting the flag here makes a second copy line in the same strategy fail.
    started_ = true;
    return true;
  }

  bool Phases(const Line& line) {
    Words w(line);
    // A new phase line replaces the earlier selection rather than adding to it.
    phases_.clear();
    while (!w.Done()) {
      const auto p = w.Int();
      if (!p || *p < 0 || *p >= kPhases) return errors_.At(line, "phases are 0, 1 and 2");
      phases_.push_back(*p);
    }
    if (phases_.empty()) return errors_.At(line, "expected \"phase P ...\"");
    return true;
  }

  // GROUP SQUARES ...
  bool GroupAndSquares(const Line& line, Words& w, int& group, std::vector<Square>& squares) {
    const std::string* name = w.Take();
    group = name ? GroupIndex(*name) : -1;
    if (group < 0) return errors_.At(line, "expected a group name after \"" + line.words[0] + "\"");
    auto s = w.Squares();
    if (!s) return errors_.At(line, "expected squares such as 88 after the group");
    squares = std::move(*s);
    return true;
  }

  // "peak P decay D" closing the line.
  bool PeakDecay(const Line& line, Words& w, int& peak, int& decay) {
    // Each value is read only if what precedes it was right, so one test below covers a wrong
    // keyword, a missing number and a wrong order. The peak may be negative, the decay may not.
    std::optional<int> p, d;
    if (w.Keyword("peak")) p = w.Int();
    if (p && w.Keyword("decay")) d = w.Int();
    if (!p || !d || !w.Done() || *d < 0)
      return errors_.At(line, "expected \"peak P decay D\" at the end, D not negative");
    peak = *p;
    decay = *d;
    return true;
  }

  template <class Value>
  void AddToGroup(int group, Value value) {
    // Adds to what the cells already hold, so successive directives accumulate, in each selected
    // phase of the current strategy.
    for (int phase : phases_) {
      Table& t = sources_.blocks[current_][phase][group];
      for (int file = 1; file <= 9; ++file) {
        for (int rank = 1; rank <= 9; ++rank) t[DiagramIndex(file, rank)] += value(Square{file, rank});
      }
    }
  }

  // With square 88, peak 40 and decay 10, cell 88 gains 40, 77 gains 30, 66 gains 20, and from
  // distance 4 on nothing is added.
  bool Castle(const Line& line) {
    Words w(line);
    int group, peak, decay;
    std::vector<Square> squares;
    if (!GroupAndSquares(line, w, group, squares) || !PeakDecay(line, w, peak, decay)) return false;
    AddToGroup(group, [&](Square cell) {
      // No two cells are more than 8 king steps apart, so 9 is replaced by the first square.
      // Taking the minimum means that several squares do not add up; the nearest decides.
      int distance = 9;
      for (Square s : squares) distance = std::min(distance, KingDistance(cell, s));
      return std::max(0, peak - decay * distance);
    });
    return true;
  }

  bool Rook(const Line& line) {
    Words w(line);
    const auto file = w.Int();
    if (!file || *file < 1 || *file > 9) return errors_.At(line, "expected \"rook FILE peak P decay D\", FILE 1-9");
    int peak, decay;
    if (!PeakDecay(line, w, peak, decay)) return false;
    // Group 0 is the rook. For FILE 6, peak 30 and decay 10, cell 68 gains 30, 78 and 58 gain 20,
    // and 38 gains nothing.
    AddToGroup(
        0, [&](Square cell) { return cell.rank == 8 ? std::max(0, peak - decay * std::abs(cell.file - *file)) : 0; });
    return true;
  }

  bool Add(const Line& line) {
    Words w(line);
    int group;
    std::vector<Square> squares;
    if (!GroupAndSquares(line, w, group, squares)) return false;
    std::optional<int> amount;
    if (w.Keyword("by")) amount = w.Int();
    if (!amount || !w.Done()) return errors_.At(line, "expected \"by N\" after the squares");
    // A square listed twice still gains the amount once, because the test only asks whether the
    // cell is in the list. The amount may be negative.
    AddToGroup(group, [&](Square cell) {
      const bool listed = std::any_of(squares.begin(), squares.end(),
                                      [&](Square s) { return s.file == cell.file && s.rank == cell.rank; });
      return listed ? *amount : 0;
    });
    return true;
  }

  bool Path(const Line& line) {
    Words w(line);
    int group;
    std::vector<Square> squares;
    if (!GroupAndSquares(line, w, group, squares)) return false;
    if (!w.Done() || squares.size() < 2) return errors_.At(line, "a path is a group and two or more squares");
    for (std::size_t i = 1; i < squares.size(); ++i) {
      if (!IsMoveOf(group, squares[i - 1], squares[i])) {
        // The directive and the group are words 0 and 1, so squares[i - 1] was written as word i +
        // 1 and squares[i] as word i + 2.
        return errors_.At(line,
                          line.words[i + 1] + " to " + line.words[i + 2] + " is no move of the " + kGroupNames[group]);
      }
    }
    // One entry is stored per selected phase, since each phase has its own table to rise in. The
    // values are not looked at yet, because later lines may still change them.
    for (int phase : phases_) {
      sources_.paths.push_back({current_, phase, group, squares, "strategies.txt:" + std::to_string(line.number)});
    }
    return true;
  }

  Sources& sources_;
  Errors errors_;
  int current_ = -1;
  // Marks the strategies that had a strategy line; Copy accepts these as sources and Parse leaves
  // them alone at the end.
  bool described_[kStrategies] = {};
  // True once the current strategy has had any directive, after which copy is refused, since it
  // would overwrite what was added.
  bool started_ = false;
  std::vector<int> phases_;
};

// An empty file gives an empty string, distinct from the nothing returned when the file cannot be
// opened.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SquareName(Square s) { return std::to_string(s.file * 10 + s.rank); }

}  // namespace

std::optional<Sources> ParseSources(const std::string& baseText, const std::string& strategiesText,
                                    std::string& error) {
  Sources sources;
  // Strategy 0 has to be complete before the overlays are read. A failure in either text discards
  // the partly filled sources.
  if (!ParseBase(WordsByLine(baseText), sources.blocks[0], error)) return std::nullopt;
  if (!StrategyParser(sources, error).Parse(WordsByLine(strategiesText))) return std::nullopt;
  return sources;
}

std::optional<Sources> ReadSources(const std::filesystem::path& folder, std::string& error) {
  const auto base = ReadText(folder / "base.txt");
  const auto strategies = ReadText(folder / "strategies.txt");
  if (!base || !strategies) {
    // When neither file can be read, the message names base.txt.
    error = (folder / (base ? "strategies.txt" : "base.txt")).string() + ": cannot be read";
    return std::nullopt;
  }
  return ParseSources(*base, *strategies, error);
}

std::string FirstFallingPath(const Sources& sources) {
  for (const CastlePath& path : sources.paths) {
    // Looks up the final table of the path's strategy and phase, with its copy and all additions
    // included, so this is to be called after parsing has finished.
    const Table& t = sources.blocks[path.strategy][path.phase][path.group];
    for (std::size_t i = 1; i < path.squares.size(); ++i) {
      const Square from = path.squares[i - 1];
      const Square to = path.squares[i];
      const int32_t a = t[DiagramIndex(from.file, from.rank)];
      const int32_t b = t[DiagramIndex(to.file, to.rank)];
      // Equal values fail as well: a step from 40 to 40 is reported like one from 40 to 30.
      if (b <= a) {
        return path.where + ": strategy " + std::to_string(path.strategy) + " phase " + std::to_string(path.phase) +
               ": the " + kGroupNames[path.group] + " path does not rise from " + SquareName(from) + " (" +
               std::to_string(a) + ") to " + SquareName(to) + " (" + std::to_string(b) + ")";
      }
    }
  }
  return {};
}

std::string FileImage(const Sources& sources) {
  std::string image = "SDB";
  // The size is known beforehand: 3 + 32 * 3 * 9 * 81 * 4 = 279939 bytes.
  image.reserve(3 + kStrategies * kPhases * kGroups * 81 * 4);
  for (const auto& strategy : sources.blocks) {
    for (const Block& block : strategy) {
      for (const Table& table : block) {
        for (int32_t value : table) {
          // Shifting the unsigned value byte by byte gives the same image whatever the byte order
          // of the machine, and negative values come out in two's complement: -2 is written as FE
          // FF FF FF.
          const auto u = static_cast<uint32_t>(value);
          for (int shift = 0; shift < 32; shift += 8) image += static_cast<char>((u >> shift) & 0xFF);
        }
      }
    }
  }
  return image;
}

}  // namespace sdb
