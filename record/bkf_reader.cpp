#include "record/bkf_reader.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sj_literal.h"
#include "record/bkf_engine_info.h"
#include "record/in_stream.h"
#include "record/kif_comment.h"
#include "record/kif_header.h"
#include "record/kif_special_word.h"
#include "record/kifu.h"
#include "record/kifu_graph.h"
#include "record/kifu_label_table.h"
#include "record/numerals.h"
#include "record/parse_sashite.h"

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

bool Consume(const char*& p, const char* word) {
  const size_t length = std::strlen(word);
  if (std::strncmp(p, word, length) != 0) return false;
  p += length;
  return true;
}

// The target square: "同　" (or "同" right before the piece, as other
// writers write it) for the previous move's target, else a
// full-width file digit and a one-kanji rank.
bool ReadTarget(const char*& p, const Sashite& previous, Sashite& move) {
  if (Consume(p, "同　"_sj) || Consume(p, "同"_sj)) {
    move.toFile = previous.toFile;
    move.toRank = previous.toRank;
    return true;
  }
  int file = 0;
  int rank = 0;
  if (ParseZenkakuDigit(p, &file) == 0 || file == 0) return false;
  p += 2;
  if (ParseKanjiNumber(p, &rank) != 2 || rank == 0) return false;
  p += 2;
  move.toFile = static_cast<int8_t>(file);
  move.toRank = static_cast<int8_t>(rank);
  return true;
}

// "打" or the source square as "(77)".
bool ReadSource(const char*& p, int side, Sashite& move) {
  if (Consume(p, "打"_sj)) {
    if (koma::IsPromoted(move.koma) || koma::Type(move.koma) == koma::kOu) return false;
    move.fromFile = static_cast<int8_t>(kFromSenteHand + side);
    move.fromRank = static_cast<int8_t>(koma::Type(move.koma));
    return true;
  }
  const auto digit = [](char c) { return c >= '1' && c <= '9'; };
  if (p[0] != '(' || !digit(p[1]) || !digit(p[2]) || p[3] != ')') return false;
  move.fromFile = static_cast<int8_t>(p[1] - '0');
  move.fromRank = static_cast<int8_t>(p[2] - '0');
  p += 4;
  return true;
}

// One move text of a move line ("７六歩(77)", "同　銀成(22)", "５五角打")
// with its time; false when the text is no move.
bool ParseBkfSashite(const char* p, const Kyokumen& board, const Sashite& previous, Sashite& move, int& seconds) {
  move = Sashite();
  if (!ReadTarget(p, previous, move)) return false;
  Koma piece(board.teban * koma::kGote);
  const int nameLength = piece.Parse(p);
  if (nameLength == 0 || !koma::IsPiece(piece)) return false;
  p += nameLength;
  move.koma = static_cast<int8_t>(piece);
  if (!Consume(p, "不成"_sj) && Consume(p, "成"_sj)) move.promote = 1;
  if (!ReadSource(p, board.teban, move)) return false;
  while (IsBlankOrTab(*p)) ++p;
  seconds = *p == '(' ? ReadSeconds(p) : 0;
  move.captured = board.At(move.toFile, move.toRank);
  move.kind = kSashiteMove;
  return true;
}

// The move part, read along one line of play at a time: the moves from the
// start to the working board, and the labels.
class BkfReader {
 public:
  BkfReader(InStream& in, const Kyokumen& start, bool merge)
      : in_(in), merge_(merge), graph_(start), board_(start), lastEntry_(graph_.Root()) {}

  // Reads from the first line of the move part (the line that ended the
  // header when it is a move) to the end of the data.
  KifuReadResult ReadMovePart(const SjString& firstLine);
  KifuGraph& Graph() { return graph_; }

 private:
  // Each returns false when the line ends the reading.
  bool ReadMovePartLine(const SjString& line);
  bool ReadControlLine(const char* text);
  bool ReadEntryLine(const SjString& line);
  bool GoBackTo(int ply);
  bool Jump(const char* name);
  void AddSpecial(int kind, const char* afterWord);
  bool AddMove(const char* text);

  SashiteNode* Current() const { return line_.empty() ? graph_.Root() : line_.back(); }
  int Depth() const { return static_cast<int>(line_.size()); }

  InStream& in_;
  bool merge_;
  KifuGraph graph_;
  std::vector<SashiteNode*> line_;  // the moves from the start to board_
  Kyokumen board_;
  // The entry of the last move or special line, which the comment and
  // engine lines after it belong to.
  SashiteNode* lastEntry_;
  KifuLabelTable labels_;  // names to positions, and the labelled positions
};

KifuReadResult BkfReader::ReadMovePart(const SjString& firstLine) {
  SjString line;
  bool reading = IsKifFirstMoveLine(firstLine) ? ReadMovePartLine(firstLine) : true;
  while (reading && ReadBkfLine(in_, line) == 0) reading = ReadMovePartLine(line);
  return reading ? KifuReadResult{} : KifuReadResult{kKifuReadStopped, in_.LineNumber()};
}

bool BkfReader::ReadMovePartLine(const SjString& line) {
  const char* text = line.Text();
  if (text[0] == '*') {
    AppendKifCommentLine(lastEntry_->comment, text + 1);
    return true;
  }
  if (text[0] == '#' && text[1] == '%') return ReadControlLine(text + 2);
  return ReadEntryLine(line);
}

// "#% label NAME", "#% goto NAME" and "#% info ..."; other words are ignored.
bool BkfReader::ReadControlLine(const char* text) {
  const char* p = text;
  while (IsBlankOrTab(*p)) ++p;
  const char* word = p;
  while (*p != '\0' && !IsBlankOrTab(*p)) ++p;
  const std::string_view command(word, static_cast<size_t>(p - word));
  while (IsBlankOrTab(*p)) ++p;
  if (command == "info") {
    ParseBkfEngineInfo(p, lastEntry_->info);
    return true;
  }
  const std::string name(p, std::strcspn(p, "\t\r\n"));
  if (name.empty()) return true;
  if (command == "label") {
    if (labels_.Add(name, Current()->to) == 0) labels_.AddKyokumen(name, Current()->to);
    return true;
  }
  if (command == "goto") return Jump(name.c_str());
  return true;
}

// A jump joins the current move to the labelled position instead of the
// position it made. It must lead to the same board, never to a position
// above the move (a cycle), and may drop only the fresh position the move
// made, so that no label and no move read before is lost.
bool BkfReader::Jump(const char* name) {
  KyokumenNode* target = labels_.Find(name);
  if (target == nullptr || line_.empty() || !target->kyokumen.Equals(board_)) return false;
  SashiteNode* move = line_.back();
  KyokumenNode* made = move->to;
  if (target == made) return true;
  if (move->from->HasAncestor(target)) return false;
  const bool dropsMade = made->prevs.Count() == 1;
  if (dropsMade && (made->NextCount() > 0 || labels_.FindName(made) != nullptr)) return false;
  move->DeleteBelow(&graph_.Table());
  move->to = target;
  target->prevs.Add(move, -1);
  return true;
}

// A line "ply text": lines that cannot continue the line read so far (no
// ply, or a ply beyond the next) are skipped; a smaller ply goes back first.
bool BkfReader::ReadEntryLine(const SjString& line) {
  SjString entry(line);
  entry.TrimLeft();
  const char* p = entry.Text();
  int ply = 0;
  for (; IsAsciiDigit(*p); ++p) {
    if (ply > Depth() + 1) return true;  // beyond the line already
    ply = ply * 10 + (*p - '0');
  }
  while (*p >= 1 && *p <= 32) ++p;
  if (ply < 1 || ply > Depth() + 1) return true;
  if (!GoBackTo(ply)) return false;
  int wordLength = 0;
  bool foreign = false;
  const int kind = ParseKifSpecialWord(p, &wordLength, &foreign);
  if (kind == 0) return AddMove(p);
  AddSpecial(kind, p + wordLength);
  if (foreign) AppendKifCommentLine(lastEntry_->comment, std::string(p, static_cast<size_t>(wordLength)).c_str());
  return true;
}

// Takes moves back until the next move is the one of the ply.
bool BkfReader::GoBackTo(int ply) {
  while (Depth() >= ply) {
    if (!board_.Unmove(line_.back()->sashite)) return false;
    line_.pop_back();
  }
  return true;
}

// A special entry below the current position, with the time after its
// word; the line stays where it is.
void BkfReader::AddSpecial(int kind, const char* afterWord) {
  const char* p = afterWord;
  while (IsBlankOrTab(*p)) ++p;
  const int seconds = *p == '(' ? ReadSeconds(p) : 0;
  const Sashite special(0, 0, 0, 0, KifSpecialKoma(kind, board_.teban), 0, 0, kind);
  lastEntry_ = Current()->to->AddSashite(special, seconds, nullptr, -1, &graph_.Table(), nullptr, false);
}

bool BkfReader::AddMove(const char* text) {
  Sashite move;
  int seconds = 0;
  if (!ParseBkfSashite(text, board_, Current()->sashite, move, seconds)) return false;
  Kyokumen next = board_;
  if (!next.Move(move)) return false;
  SashiteNode* node = Current()->to->AddSashite(move, seconds, nullptr, -1, &graph_.Table(),
                                                merge_ ? MergeFirstCandidate : nullptr, false);
  line_.push_back(node);
  lastEntry_ = node;
  board_ = next;
  return true;
}

}  // namespace

KifuReadResult ReadBkf(Kifu& kifu, InStream& in, bool merge) {
  Kyokumen start;
  start.Init(teaiwari::kHirate);
  SjString startComment;
  KifHeaderFields fields;
  SjString line;
  if (ReadKifHeader(in, line, startComment, start, fields) < 0) return RefusedKifHeader(fields, in.LineNumber());
  if (std::strcmp(line.Text(), kKifColumnHeader) != 0 && !IsKifFirstMoveLine(line)) {
    return {kKifuReadRefused, in.LineNumber()};
  }
  BkfReader reader(in, start, merge);
  reader.Graph().Root()->comment = std::move(startComment);
  const KifuReadResult result = reader.ReadMovePart(line);
  return InstallKifRecord(kifu, reader.Graph(), fields, merge, result);
}
