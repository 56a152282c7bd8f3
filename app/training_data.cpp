#include "app/training_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// The lines of a text, each with its number.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  bool Next(std::string_view& line) {
    if (text_.empty()) return false;
    const std::size_t end = text_.find('\n');
    line = text_.substr(0, end);
    // Text ending in a newline yields no extra empty line, and a last line without one is still
    // returned. A '\r' stays in the line; the token functions treat it as an end.
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    ++number_;
    return true;
  }
  int Number() const { return number_; }

 private:
  std::string_view text_;
  int number_ = 0;
};

constexpr std::string_view kTokenEnd = " \t\r\n";
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string_view FirstToken(std::string_view text) { return text.substr(0, text.find_first_of(kTokenEnd)); }

std::string_view SkipWhiteSpace(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kWhiteSpace);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

bool IsKeywordLine(std::string_view line, std::string_view keyword) { return FirstToken(line) == keyword; }

std::string_view Rest(std::string_view line) {
  // 5 is the length of both "%time" and "%data". The min keeps substr from throwing on a shorter
  // line.
  return SkipWhiteSpace(line.substr(std::min<std::size_t>(5, line.size())));
}

// Reads fields the way scanf's "%d" and "%s" do: leading white space is
// skipped; a number that does not fit an int does not read.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view text) : text_(text) {}

  // On failure value is left as it was and just the white space is consumed. Reading stops at the
  // first non-digit, so "12abc" gives 12 and leaves "abc" for the next field.
  bool Int(int& value) {
    text_ = SkipWhiteSpace(text_);
    std::size_t digits = text_.size() > 0 && (text_[0] == '-' || text_[0] == '+') ? 1 : 0;
    const std::size_t signLength = digits;
    while (digits < text_.size() && text_[digits] >= '0' && text_[digits] <= '9') ++digits;
    // Ten digits are enough for any int and always fit a long long, so the range test below sees
    // the true number. Leading zeros count towards the ten.
    if (digits == signLength || digits - signLength > 10) return false;
    const long long n = std::strtoll(std::string(text_.substr(0, digits)).c_str(), nullptr, 10);
    if (n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<int>(n);
    text_.remove_prefix(digits);
    return true;
  }
  bool Word(std::string_view& word) {
    text_ = SkipWhiteSpace(text_);
    word = text_.substr(0, text_.find_first_of(kWhiteSpace));
    text_.remove_prefix(word.size());
    return !word.empty();
  }

 private:
  std::string_view text_;
};

// The result is optional because 0 is a valid value, that of HIRATE. The larger values are sums of
// bits: HIKYOU 513 is HISHA 512 plus KYOU 1, and 2MAI 768 is KAKU 256 plus HISHA 512. Words must
// match in upper case.
std::optional<int> HandicapBits(std::string_view word) {
  static constexpr std::pair<std::string_view, int> kWords[] = {
      {"HIRATE", 0},   {"KYOU", 1},   {"KAKU", 256}, {"HISHA", 512},
      {"HIKYOU", 513}, {"2MAI", 768}, {"4MAI", 771}, {"6MAI", 783},
  };
  for (const auto& [name, bits] : kWords) {
    if (name == word) return bits;
  }
  return std::nullopt;
}

constexpr int kAkgEntriesPerBlock = kAkgDojoCount * kAkgRankCount;

TrainingReadResult StoppedAt(int count, int line, std::string expected) {
  return TrainingReadResult{false, count, line, std::move(expected)};
}

// One "%data" line of akg.dat into entry; the result says what was wrong,
// empty when nothing.
std::string ReadAkgEntry(std::string_view rest, int (&entry)[kAkgEntryValues]) {
  FieldScanner scan(rest);
  int numbers[6];
  std::string_view word;
  int side = 0;
  for (int& n : numbers) {
    if (!scan.Int(n)) return "six numbers, a handicap word and a number after \"%data\"";
  }
  if (!scan.Word(word) || !scan.Int(side)) return "six numbers, a handicap word and a number after \"%data\"";
  // The order changes between file and table: "10 20 30 40 50 60 KAKU 1" is stored as 1, 256, 10,
  // 20, 30, 40, 50, 60.
  for (int i = 0; i < 6; ++i) entry[2 + i] = numbers[i];
  entry[0] = side;
  const std::optional<int> bits = HandicapBits(word);
  if (!bits) return "a handicap word (HIRATE, KYOU, KAKU, HISHA, HIKYOU, 2MAI, 4MAI, 6MAI)";
  entry[1] = *bits;
  return {};
}

}  // namespace

TrainingReadResult ReadAkgTable(std::string_view text, AkgTable& table) {
  Lines lines(text);
  std::string_view line;
  for (int block = 0; block < kAkgBlocks; ++block) {
    bool timed = false;
    while (!timed && lines.Next(line)) timed = IsKeywordLine(line, "%time");
    if (!timed) return StoppedAt(block, 0, "a \"%time\" line to start block " + std::to_string(block + 1));
    // atoi needs a terminated string, hence the copy; a "%time" line without a number gives 0.
    table.threshold[block] = std::atoi(std::string(Rest(line)).c_str());
    int entries = 0;
    while (entries < kAkgEntriesPerBlock) {
      if (!lines.Next(line)) {
        return StoppedAt(block, 0,
                         std::to_string(kAkgEntriesPerBlock) + " \"%data\" lines in block " +
                             std::to_string(block + 1) + ", found " + std::to_string(entries));
      }
      if (!IsKeywordLine(line, "%data")) continue;
      // The file lists all ranks of one dojo before the next dojo, so the quotient is the dojo and
      // the remainder the rank.
      auto& entry = table.entry[block][entries / kAkgRankCount][entries % kAkgRankCount];
      std::string problem = ReadAkgEntry(Rest(line), entry);
      if (!problem.empty()) return StoppedAt(block, lines.Number(), std::move(problem));
      ++entries;
    }
  }
  return TrainingReadResult{true, kAkgBlocks, 0, {}};
}

TrainingReadResult ReadJosekiLessons(std::string_view text, JosekiLessons& lessons) {
  // Both lists get their full length first, because the loop assigns by index; this also clears
  // earlier contents.
  lessons.fileNames.assign(kJosekiLessonCount, {});
  lessons.titles.assign(kJosekiLessonCount, {});
  Lines lines(text);
  std::string_view line;
  int count = 0;
  while (count < kJosekiLessonCount && lines.Next(line)) {
    if (!IsKeywordLine(line, "%data")) continue;
    const std::string_view rest = Rest(line);
    const std::string_view fileName = FirstToken(rest);
    lessons.fileNames[count] = fileName;
    // The title is a single token and ends at the first blank. A line lacking a title, or both
    // fields, still counts as a lesson, with empty strings.
    lessons.titles[count] = FirstToken(SkipWhiteSpace(rest.substr(fileName.size())));
    ++count;
  }
  if (count < kJosekiLessonCount) {
    return StoppedAt(count, 0, "16 \"%data\" lesson lines, found " + std::to_string(count));
  }
  return TrainingReadResult{true, count, 0, {}};
}

TrainingReadResult ReadTsumeTable(std::string_view text, TsumeTable& table) {
  Lines lines(text);
  std::string_view line;
  int count = 0;
  while (count < kTsumeProblems && lines.Next(line)) {
    if (!IsKeywordLine(line, "%data")) continue;
    FieldScanner scan(Rest(line));
    // Read into a local array first, so that a line with a bad number leaves its problem in the
    // table unchanged.
    int numbers[3];
    if (!scan.Int(numbers[0]) || !scan.Int(numbers[1]) || !scan.Int(numbers[2])) {
      return StoppedAt(count, lines.Number(), "three numbers after \"%data\"");
    }
    // Problems fill one group after another: the quotient is the group, the remainder the place in
    // it.
    auto& problem = table.problems[count / kTsumeGroupSize][count % kTsumeGroupSize];
    std::copy(std::begin(numbers), std::end(numbers), problem);
    ++count;
  }
  if (count < kTsumeProblems) {
    return StoppedAt(count, 0, "48 \"%data\" problem lines, found " + std::to_string(count));
  }
  return TrainingReadResult{true, count, 0, {}};
}

bool ReadWholeFile(const std::string& nativePath, std::string& bytes) {
  // Binary mode keeps the bytes as stored, with no line-end translation on Windows.
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file does not set bad, so an empty file succeeds with empty bytes.
  return !in.bad();
}
