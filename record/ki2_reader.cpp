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

// True when word occurs in text at a character start.
bool ContainsWord(const SjString& text, const char* word) {
  SjString head(text);
  SjString rest;
  return head.SplitSj(word, rest) == 0;
}

// The side a summary line names as the winner ("先手の勝ち", "後手の負け"
// names sente), or -1.
int Winner(const SjString& summary) {
  int side = -1;
  if (ContainsWord(summary, "先手"_sj) || ContainsWord(summary, "下手"_sj)) {
    side = 0;
  } else if (ContainsWord(summary, "後手"_sj) || ContainsWord(summary, "上手"_sj)) {
    side = 1;
  }
  if (side >= 0 && ContainsWord(summary, "負け"_sj)) side = 1 - side;
  return side;
}

// The kind of the entry a summary line closes the game with, made by the
// side to move: its resignation when the other side won, its win when it
// won itself, a suspension or a draw; 0 for a line that names none.
int SummaryKind(const SjString& summary, int teban) {
  const int winner = Winner(summary);
  if (winner >= 0) return winner == teban ? kSashiteKachi : kSashiteToryo;
  if (ContainsWord(summary, "中断"_sj)) return kSashiteChudan;
  if (ContainsWord(summary, "千日手"_sj)) return kSashiteSennichite;
  if (ContainsWord(summary, "持将棋"_sj) || ContainsWord(summary, "引き分け"_sj)) return kSashiteJishogi;
  return 0;
}

class Ki2Reader {
 public:
  enum LineResult { kGoOn, kEnd, kStop };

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
};

Ki2Reader::LineResult Ki2Reader::ReadLine(const SjString& raw) {
  SjString line(raw);
  line.TrimLeft();
  TrimKifLineEnd(line);
  const char* text = line.Text();
  if (StartsWith(text, "まで"_sj)) {
    Close(line);
    return kEnd;
  }
  if (text[0] == '*') {
    AppendKifCommentLine(Current()->comment, text + 1);
    return kGoOn;
  }
  if (StartsWith(text, "変化："_sj)) return GoBackTo(text + std::strlen("変化："_sj)) ? kGoOn : kStop;
  return ReadMoves(line) ? kGoOn : kStop;
}

void Ki2Reader::Close(const SjString& summary) {
  const int kind = SummaryKind(summary, board_.teban);
  if (kind == 0) return;
  const Sashite entry(0, 0, 0, 0, KifSpecialKoma(kind, board_.teban), 0, 0, kind);
  Current()->to->AddSashite(entry, 0, nullptr, -1, &graph_.Table(), nullptr, true);
}

// "変化：3手": the moves that follow branch off at that ply.
bool Ki2Reader::GoBackTo(const char* variation) {
  int ply = 0;
  for (const char* p = variation; *p >= '0' && *p <= '9' && ply <= Depth(); ++p) ply = ply * 10 + (*p - '0');
  if (ply < 1) return true;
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
  if (ReadKifHeader(in, line, startComment, start, fields) < 0) return {kKifuReadRefused, in.LineNumber()};

  Ki2Reader reader(start);
  reader.Graph().Root()->comment = std::move(startComment);
  KifuReadResult result;
  Ki2Reader::LineResult read = reader.ReadLine(line);
  while (read == Ki2Reader::kGoOn && in.ReadLine(line) == 0) read = reader.ReadLine(line);
  if (read == Ki2Reader::kStop) result = {kKifuReadStopped, in.LineNumber()};
  return InstallKifRecord(kifu, reader.Graph(), fields, merge, result);
}
