#include "record/ki2_reader.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/sj_literal.h"
#include "record/in_stream.h"
#include "record/kif_comment.h"
#include "record/kif_header.h"
#include "record/kif_special_word.h"
#include "record/kifu.h"
#include "record/kifu_graph.h"
#include "record/parse_sashite.h"

namespace {

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The side a summary names first ("先手", "下手": sente), or -1.
int NamedSide(const SjString& summary) {
  static constexpr struct {
    const char* word;
    int side;
  } kSides[] = {{"先手"_sj, 0}, {"下手"_sj, 0}, {"後手"_sj, 1}, {"上手"_sj, 1}};
  for (const auto& s : kSides) {
    SjString head(summary);
    SjString rest;
    if (head.SplitSj(s.word, rest) == 0) return s.side;
  }
  return -1;
}

// True when the text ends with the word, the word starting a character.
bool EndsWithWord(const SjString& text, const char* word) {
  const int start = text.Length() - static_cast<int>(std::strlen(word));
  if (start < 0 || std::strcmp(text.Text() + start, word) != 0) return false;
  int i = 0;
  while (i < start) i += IsSjLeadByte(text.Text()[i]) ? 2 : 1;
  return i == start;
}

// The closing words of summary lines ("まで61手で先手の反則勝ち",
// "まで61手詰"), by the word the line ends with, a longer word before any
// word it ends with, and what the side the line names says.
enum class NamedAs { kNothing, kMaker, kChecker, kLoser, kWinner };
constexpr struct {
  const char* word;
  int kind;
  NamedAs named;
} kSummaryWords[] = {
    {"連続王手の千日手"_sj, kSashiteSennichiteGote, NamedAs::kChecker},
    {"反則負け"_sj, kSashiteHansokuMake, NamedAs::kMaker},
    {"反則勝ち"_sj, kSashiteHansokuKachi, NamedAs::kMaker},
    {"切れ負け"_sj, kSashiteKireMake, NamedAs::kMaker},
    {"負け"_sj, kSashiteMake, NamedAs::kLoser},
    {"勝ち"_sj, kSashiteKachi, NamedAs::kWinner},
    {"詰み"_sj, kSashiteTsumi, NamedAs::kNothing},
    {"詰"_sj, kSashiteTsumi, NamedAs::kNothing},
    {"中断"_sj, kSashiteChudan, NamedAs::kNothing},
    {"封じ手"_sj, kSashiteChudan, NamedAs::kNothing},
    {"千日手"_sj, kSashiteSennichite, NamedAs::kNothing},
    {"持将棋"_sj, kSashiteJishogi, NamedAs::kNothing},
    {"引き分け"_sj, kSashiteJishogi, NamedAs::kNothing},
    {"待った"_sj, kSashiteMatta, NamedAs::kNothing},
};

// The entry a summary line closes the game with, made by the side to move
// (teban) unless the line names the maker; kind 0 for a line that says no
// result.
Sashite SummaryEntry(const SjString& summary, int teban) {
  const int named = NamedSide(summary);
  for (const auto& w : kSummaryWords) {
    if (!EndsWithWord(summary, w.word)) continue;
    int kind = w.kind;
    int side = teban;
    if (w.named == NamedAs::kMaker && named >= 0) side = named;
    if (w.named == NamedAs::kChecker) {
      if (named < 0) return Sashite();
      kind = named == 1 ? kSashiteSennichiteGote : kSashiteSennichiteSente;
    }
    // Another's win or loss: the side to move won or resigned.
    if ((w.named == NamedAs::kLoser || w.named == NamedAs::kWinner) && named >= 0) {
      const int winner = w.named == NamedAs::kWinner ? named : 1 - named;
      kind = winner == teban ? kSashiteKachi : kSashiteToryo;
    }
    return Sashite(0, 0, 0, 0, KifSpecialKoma(kind, side), 0, 0, kind);
  }
  return Sashite();
}

class Ki2Reader {
 public:
  enum LineResult { kGoOn, kStop };

  explicit Ki2Reader(const Kyokumen& start) : graph_(start), board_(start) {}

  LineResult ReadLine(const SjString& raw);
  KifuGraph& Graph() { return graph_; }

 private:
  SashiteNode* Current() const { return line_.empty() ? graph_.Root() : line_.back(); }
  int Depth() const { return static_cast<int>(line_.size()); }
  void Close(const SjString& summary);
  bool GoBackTo(const char* variation);
  // Reads the moves of a text line; false at one that ends the reading.
  bool ReadMoves(SjString& text);

  KifuGraph graph_;
  std::vector<SashiteNode*> line_;  // the moves from the start to board_
  Kyokumen board_;
  // A summary closed the line: moves are passed over up to the next
  // variation.
  bool closed_ = false;
};

Ki2Reader::LineResult Ki2Reader::ReadLine(const SjString& raw) {
  SjString line(raw);
  line.TrimLeft();
  TrimKifLineEnd(line);
  const char* text = line.Text();
  if (StartsWith(text, "まで"_sj)) {
    Close(line);
    closed_ = true;
    return kGoOn;
  }
  if (text[0] == '*') {
    AppendKifCommentLine(Current()->comment, text + 1);
    return kGoOn;
  }
  if (StartsWith(text, "変化："_sj)) return GoBackTo(text + std::strlen("変化："_sj)) ? kGoOn : kStop;
  return closed_ || ReadMoves(line) ? kGoOn : kStop;
}

void Ki2Reader::Close(const SjString& summary) {
  const Sashite entry = SummaryEntry(summary, board_.teban);
  if (entry.kind == kSashiteMove) return;
  SashiteNode* node = Current()->to->AddSashite(entry, 0, nullptr, -1, &graph_.Table(), nullptr, true);
  // A sealed move keeps its word, which the record has no kind of.
  if (EndsWithWord(summary, "封じ手"_sj)) AppendKifCommentLine(node->comment, "封じ手"_sj);
}

// "変化：3手", the number padded with blanks as other writers do
// ("変化：   9手"): the moves that follow branch off at that ply.
bool Ki2Reader::GoBackTo(const char* variation) {
  SjString number(variation);
  number.TrimLeft();
  int ply = 0;
  for (const char* p = number.Text(); *p >= '0' && *p <= '9' && ply <= Depth(); ++p) ply = ply * 10 + (*p - '0');
  if (ply < 1) return true;
  closed_ = false;
  while (Depth() >= ply) {
    if (!board_.Unmove(line_.back()->sashite)) return false;
    line_.pop_back();
  }
  return true;
}

bool Ki2Reader::ReadMoves(SjString& text) {
  while (StartsWith(text.Text(), "▲"_sj) || StartsWith(text.Text(), "△"_sj)) {
    const Sashite& previous = Current()->sashite;
    Sashite move;
    int position = 0;
    int seconds = 0;
    if (!ParseSashiteText(move, board_, previous.toFile, previous.toRank, text.Text(), position, seconds)) return false;
    Kyokumen next = board_;
    if (!next.Move(move)) return false;
    line_.push_back(Current()->to->AddSashite(move, seconds, nullptr, -1, &graph_.Table(), nullptr, true));
    board_ = next;
    text.Delete(position);
    text.TrimLeft();
  }
  return true;
}

}  // namespace

KifuReadResult ReadKi2(Kifu& kifu, InStream& in, bool merge) {
  Kyokumen start;
  start.Init(teaiwari::kHirate);
  SjString startComment;
  KifHeaderFields fields;
  SjString line;
  if (ReadKifHeader(in, line, startComment, start, fields) < 0) return RefusedKifHeader(fields, in.LineNumber());

  Ki2Reader reader(start);
  reader.Graph().Root()->comment = std::move(startComment);
  KifuReadResult result;
  Ki2Reader::LineResult read = reader.ReadLine(line);
  while (read == Ki2Reader::kGoOn && in.ReadLine(line) == 0) read = reader.ReadLine(line);
  if (read == Ki2Reader::kStop) result = {kKifuReadStopped, in.LineNumber()};
  // Text in which nothing is a record's (no known header line, no move) is
  // no record at all.
  if (!fields.known && reader.Graph().Start()->NextCount() == 0) return {kKifuReadRefused, in.LineNumber()};
  return InstallKifRecord(kifu, reader.Graph(), fields, merge, result);
}
