/*
 * Holds the joseki dojo's rules: the computer's level, name and book for a game, the scoring of a
 * result, and the lookup of a lesson's summary text. Level, name and book prefix all derive from
 * JosekiComputerLevel, so they must change together. Scoring updates the caller's record in place
 * and only reports a newly earned certificate.
 */
#include "app/joseki_dojo.h"

#include <algorithm>
#include <charconv>

#include "app/phrase_format.h"
#include "platform/sj_literal.h"
#include "record/sj_string.h"

namespace {

constexpr int kMastered = 3;
constexpr int kTimedComputerLevel = 4;

// Each strategy has eight numbers, alternating between the sides: strategy 1, side 1 starts at 38
// and goes on with 40, 42 and 44.
int FirstCertificate(const JosekiGame& game) { return 29 + 8 * game.strategy + game.side; }

// The line's next number after `at`, skipping blanks; nothing when none.
std::optional<int> NextNumber(std::string_view line, size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  // from_chars does not skip blanks itself, hence the loop above.
  int n = 0;
  const auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), n);
  if (ec != std::errc{}) return std::nullopt;
  at = static_cast<size_t>(end - line.data());
  return n;
}

bool IsHeaderOf(std::string_view line, int strategy, int lesson) {
  const size_t tokenEnd = line.find_first_of(" \t\r\n");
  if (line.substr(0, tokenEnd) != "%data") return false;
  size_t at = tokenEnd == std::string_view::npos ? line.size() : tokenEnd;
  const std::optional<int> s = NextNumber(line, at);
  const std::optional<int> l = s ? NextNumber(line, at) : std::nullopt;
  // The file counts from 1, so strategy 0, lesson 2 is headed "%data 1 3".
  return l && *s == strategy + 1 && *l == lesson + 1;
}

}  // namespace

int JosekiComputerLevel(const JosekiGame& game) {
  // Lesson levels 0-2 become computer levels 2-4; the name table and the book prefix subtract the
  // 2 again.
  return game.timeMode != 0 ? kTimedComputerLevel : std::min(game.level + 2, 4);
}

const char* JosekiComputerName(const JosekiGame& game) {
  if (game.timeMode != 0) return "翠嶺将棋(10秒)"_sj;
  static constexpr const char* kNames[] = {"翠嶺将棋(初級)"_sj, "翠嶺将棋(中級)"_sj, "翠嶺将棋(上級)"_sj};
  return kNames[JosekiComputerLevel(game) - 2];
}

std::string JosekiBookPrefix(const JosekiGame& game) {
  static constexpr char kHex[] = "0123456789abcdef";
  SjString out;
  AppendPhrase(out, "j%d", {game.strategy});
  out.Append(std::string(1, kHex[game.lesson & 0xF]).c_str());
  out.AppendInt(JosekiComputerLevel(game) - 2);
  return out.Text();
}

CourseNews ApplyJosekiDojoResult(JosekiDojoRecord& record, const JosekiGame& game, int outcome,
                                 const PlayedGame& played, const int (&certificateDates)[kCertificateCount]) {
  const int a = game.strategy, m = game.timeMode, u = game.side, p = game.lesson, v = game.level;
  int* row = record.results[a][m][p][u][v];
  CourseNews news;
  if (outcome != 1) {
    // The row holds wins, outcome 2 and other outcomes in its first three places, then the two
    // values KeepBest maintains.
    ++row[outcome == 2 ? 1 : 2];
    return news;
  }
  ++row[0];
  KeepBest(row[3], row[4], played);
  int& state = record.panelState[a][m][p][u];
  // The state never falls: winning level 0 in state 1 changes nothing, while winning level 2 in
  // state 0 goes straight to 3.
  if (v >= state) state = std::min(v + 1, kMastered);
  int lowest = kMastered;
  for (int lesson = 0; lesson < kJosekiPanels; ++lesson) lowest = std::min(lowest, record.panelState[a][m][lesson][u]);
  int c = -1;
  // The weakest panel decides: lowest 1, 2 or 3 gives offset 0, 2 or 4. Timed games earn only
  // offset 6, once every panel is mastered.
  if (m == 0 && lowest >= 1) c = FirstCertificate(game) + 2 * lowest - 2;
  if (m != 0 && lowest == kMastered) c = FirstCertificate(game) + 6;
  if (c >= 0 && certificateDates[c] == 0) news.certificate = c;
  return news;
}

std::optional<std::string> JosekiSummary(std::string_view memo, int strategy, int lesson) {
  bool inSummary = false;
  std::string text;
  while (!memo.empty()) {
    const size_t eol = memo.find('\n');
    std::string_view line = memo.substr(0, eol);
    memo = eol == std::string_view::npos ? std::string_view{} : memo.substr(eol + 1);
    if (!inSummary) {
      inSummary = IsHeaderOf(line, strategy, lesson);
      continue;
    }
    // A blank line ends the summary, also one holding just "\r". The unsigned cast keeps CP932
    // lead bytes from counting as negative and ending it early.
    if (line.empty() || static_cast<unsigned char>(line[0]) < 0x20) break;
    if (line.back() == '\r') line.remove_suffix(1);
    text.append(line).append("\r\n\r\n");
  }
  // A header without text gives an empty string; only a missing header gives nothing.
  if (!inSummary) return std::nullopt;
  return text;
}
