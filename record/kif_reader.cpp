#include "record/kif_reader.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/sj_literal.h"
#include "record/in_stream.h"
#include "record/kif_comment.h"
#include "record/kif_diagram.h"
#include "record/kif_header.h"
#include "record/kif_special_word.h"
#include "record/kifu.h"
#include "record/kifu_graph.h"
#include "record/mochigoma_text.h"
#include "record/parse_sashite.h"

namespace {

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// A ":" row: one character from 32 to 67 a square, files 9 to 1; (c - 32) >> 2
// is the piece type, bit 0 promotes it, bit 1 makes it gote's. A short row
// is filled with empty squares. False for a character outside the range and
// for a promoted 金, which no position holds.
bool ReadColonRow(const SjString& line, Kyokumen& board, int rank) {
  const char* cells = line.Text() + 1;
  const int length = line.Length() - 1;
  for (int i = 0; i < 9; ++i) {
    const int c = i < length ? static_cast<unsigned char>(cells[i]) : ' ';
    if (c < 32 || c > 67) return false;
    const int type = (c - 32) >> 2;
    int piece = 0;
    if (type != 0) {
      const bool promoted = (c & 1) != 0 && type != koma::kOu;
      if (promoted && !koma::CanPromote(type)) return false;
      piece = type + (promoted ? 8 : 0) + ((c & 2) != 0 ? koma::kGote : 0);
    }
    board.At(9 - i, rank) = static_cast<int8_t>(piece);
  }
  return true;
}

// A hand line of either side: "先手持駒：歩二" and every hand key of a header.
bool ReadHandLine(const SjString& line, Kyokumen& board, bool& goteHandStated) {
  SjString key(line);
  SjString value;
  if (key.SplitSj("："_sj, value) != 0) return false;
  const int side = MochigomaKeySide(key);
  return side >= 0 && ReadKifHandValue(value.Text(), board, side, goteHandStated);
}

// Header lines up to the first empty line, "*" lines being comments of the
// start position; false for an invalid line or the end of the data. A line
// that the header of the BKF file written of this record would not read as
// a field (a diagram row, a move) is invalid here too.
bool ReadHeader(InStream& in, Kyokumen& board, KifHeaderFields& fields, SjString& startComment) {
  SjString line;
  while (ReadKifLine(in, line) == 0) {
    if (line.IsEmpty()) return true;
    line.TrimLeft();
    if (line.Text()[0] == '#') continue;
    if (line.Text()[0] == '*') {
      AppendKifCommentLine(startComment, line.Text() + 1);
      continue;
    }
    if (!IsKifFieldLine(line)) return false;
    SjString key(line);
    SjString value;
    if (key.SplitSj("："_sj, value) != 0) {
      const int side = KifTebanLine(line);
      if (side < 0) return false;
      board.teban = side;
    } else if (std::strcmp(key.Text(), "手合割"_sj) == 0) {
      ReadKifHandicap(value, board, fields);
    } else if (MochigomaKeySide(key) >= 0) {
      bool goteHandStated = false;  // the position block states both hands again
      if (!ReadHandLine(line, board, goteHandStated)) return false;
    } else {
      StoreKifHeaderField(key, value, fields);
    }
  }
  return false;
}

// The position block after the header, checked against the declared
// handicap, and the empty line after it.
bool ReadPosition(InStream& in, Kyokumen& board) {
  const int declared = board.teaiwari;
  bool goteHandStated = false;
  if (ReadKifKyokumen(in, board, goteHandStated) < 0) return false;
  board.RecountKomabako();
  if (board.teaiwari == teaiwari::kSonota && declared != teaiwari::kSonota) return false;
  if (!IsPossibleKomaCount(board)) return false;
  if (!goteHandStated) GiveKomabakoToGote(board);
  SjString line;
  return ReadKifLine(in, line) == 0 && line.IsEmpty();
}

// The move part, read along one line of play at a time.
class KifMoveReader {
 public:
  explicit KifMoveReader(const Kyokumen& start) : graph_(start), board_(start), lastEntry_(graph_.Root()) {}

  // False when the line ends the reading.
  bool ReadLine(const SjString& line);
  KifuGraph& Graph() { return graph_; }

 private:
  SashiteNode* Current() const { return line_.empty() ? graph_.Root() : line_.back(); }
  int Depth() const { return static_cast<int>(line_.size()); }
  bool ReadVariationLine(const char* text);
  bool GoBackTo(int ply);
  bool AddMove(const char* text);

  KifuGraph graph_;
  std::vector<SashiteNode*> line_;  // the moves from the start to board_
  Kyokumen board_;
  SashiteNode* lastEntry_;  // what the comment lines belong to
};

bool KifMoveReader::ReadLine(const SjString& raw) {
  SjString line(raw);
  int bars = 0;
  while (line.Text()[bars] == '|') ++bars;
  line.Delete(bars);
  line.TrimLeft();
  const char* text = line.Text();
  if (text[0] == '*') {
    AppendKifCommentLine(lastEntry_->comment, text + 1);
    return true;
  }
  if (StartsWith(text, "MAKE")) return true;
  if (StartsWith(text, "変化"_sj)) return ReadVariationLine(text);
  int wordLength = 0;
  bool foreign = false;
  const int kind = ParseKifSpecialWord(text, &wordLength, &foreign);
  if (kind != 0) {
    const Sashite special(0, 0, 0, 0, KifSpecialKoma(kind, board_.teban), 0, 0, kind);
    lastEntry_ = Current()->to->AddSashite(special, 0, nullptr, -1, &graph_.Table(), nullptr, true);
    if (foreign) AppendKifCommentLine(lastEntry_->comment, std::string(text, static_cast<size_t>(wordLength)).c_str());
    return true;
  }
  const char* mark = board_.teban == 0 ? "▲"_sj : "△"_sj;
  if (!StartsWith(text, mark)) return true;  // the other side's mark, or no move at all
  return AddMove(text);
}

// "変化：3手": the next moves branch off at the ply after the word and its colon.
bool KifMoveReader::ReadVariationLine(const char* text) {
  constexpr size_t kWordAndColon = 6;
  if (std::strlen(text) < kWordAndColon) return true;
  SjString number(text + kWordAndColon);
  number.TrimLeft();  // other writers pad the number: "変化：   9手"
  int ply = 0;
  for (const char* p = number.Text(); *p >= '0' && *p <= '9' && ply <= Depth() + 1; ++p) {
    ply = ply * 10 + (*p - '0');
  }
  return ply <= 0 || GoBackTo(ply);
}

bool KifMoveReader::GoBackTo(int ply) {
  while (Depth() >= ply) {
    if (!board_.Unmove(line_.back()->sashite)) return false;
    line_.pop_back();
  }
  return true;
}

bool KifMoveReader::AddMove(const char* text) {
  const Sashite& previous = Current()->sashite;
  Sashite move;
  int position = 0;
  int seconds = 0;
  if (!ParseSashiteText(move, board_, previous.toFile, previous.toRank, text, position, seconds)) return false;
  Kyokumen next = board_;
  if (!next.Move(move)) return false;
  SashiteNode* node = Current()->to->AddSashite(move, seconds, nullptr, -1, &graph_.Table(), nullptr, true);
  line_.push_back(node);
  lastEntry_ = node;
  board_ = next;
  return true;
}

}  // namespace

int ReadKifLine(InStream& in, SjString& line) {
  while (in.ReadLine(line) == 0) {
    TrimKifLineEnd(line);
    if (line.Text()[0] != '#') return 0;
  }
  return -1;
}

int ReadKifKyokumen(InStream& in, Kyokumen& board, bool& goteHandStated) {
  SjString line;
  for (int rank = 1; rank <= 9; ++rank) {
    if (ReadKifLine(in, line) < 0) return -1;
    const char first = line.Text()[0];
    const bool read = first == '|'   ? ReadKifBanRow(line, board, rank)
                      : first == ':' ? ReadColonRow(line, board, rank)
                                     : false;
    if (!read) return -1;
  }
  for (int hand = 0; hand < 2; ++hand) {
    if (ReadKifLine(in, line) < 0 || !ReadHandLine(line, board, goteHandStated)) return -1;
  }
  return 0;
}

KifuReadResult ReadKif(Kifu& kifu, InStream& in, bool merge) {
  Kyokumen start;
  start.Init(teaiwari::kHirate);
  KifHeaderFields fields;
  SjString startComment;
  if (!ReadHeader(in, start, fields, startComment) || !ReadPosition(in, start)) {
    return RefusedKifHeader(fields, in.LineNumber());
  }

  KifMoveReader reader(start);
  reader.Graph().Root()->comment = std::move(startComment);
  KifuReadResult result;
  SjString line;
  while (ReadKifLine(in, line) == 0) {
    if (!reader.ReadLine(line)) {
      result = {kKifuReadStopped, in.LineNumber()};
      break;
    }
  }
  return InstallKifRecord(kifu, reader.Graph(), fields, merge, result);
}
