#include "record/qvf_reader.h"

#include <cstring>
#include <memory>
#include <utility>

#include "record/csa_move_reader.h"
#include "record/csa_statement.h"
#include "record/in_stream.h"
#include "record/kif_header.h"
#include "record/kifu.h"
#include "record/kifu_graph.h"
#include "record/qvf_token.h"

namespace {

// No type has more pieces than the 18 歩; the position check after the
// read holds each type to its own set.
constexpr int kMaxHandCount = 18;

bool IsPieceCode(int token) { return token >= 0 && token < 32; }

// "<teban>" was read: "sente" or "gote", then "</teban>".
bool ReadTeban(InStream& in, Kyokumen& board) {
  const int side = ReadQvfToken(in);
  if (side != kQvfSente && side != kQvfGote) return false;
  board.teban = side == kQvfGote ? 1 : 0;
  return ReadQvfToken(in) == kQvfTebanEnd;
}

// A hand tag was read: pairs of an unpromoted type 歩 to 飛 (either case)
// and its count, up to the side's closing tag.
bool ReadMochigoma(InStream& in, Kyokumen& board, int side) {
  const int closing = side == 0 ? kQvfMochiSenteEnd : kQvfMochiGoteEnd;
  for (int token = ReadQvfToken(in); token != closing; token = ReadQvfToken(in)) {
    const int type = koma::Type(token);
    if (!IsPieceCode(token) || type < koma::kFu || type > koma::kHi) return false;
    const int count = ReadQvfToken(in) - kQvfNumber;
    if (count < 0 || count > kMaxHandCount) return false;
    board.MochigomaSlot(side, type) = static_cast<int8_t>(count);
  }
  return true;
}

// "<ban>" was read: 81 piece codes, ranks 1 to 9 and files 9 to 1 in each,
// then "</ban>".
bool ReadBan(InStream& in, Kyokumen& board) {
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 9; file >= 1; --file) {
      const int token = ReadQvfToken(in);
      if (!IsPieceCode(token)) return false;
      board.At(file, rank) = static_cast<int8_t>(koma::IsPiece(token) ? token : 0);
    }
  }
  return ReadQvfToken(in) == kQvfBanEnd;
}

// One tag of the position and what belongs to it; false for any other
// recognised token and for a malformed part.
bool ReadPositionPart(InStream& in, int token, Kyokumen& board) {
  switch (token) {
    case kQvfTeban: return ReadTeban(in, board);
    case kQvfMochiSente: return ReadMochigoma(in, board, 0);
    case kQvfMochiGote: return ReadMochigoma(in, board, 1);
    case kQvfBan: return ReadBan(in, board);
    default: return false;
  }
}

bool FinishPosition(Kyokumen& board, bool goteHandStated) {
  board.RecountKomabako();
  if (!IsPossibleKomaCount(board)) return false;
  if (!goteHandStated) GiveKomabakoToGote(board);
  return true;
}

bool StartsWith(const SjString& text, const char* prefix) {
  return std::strncmp(text.Text(), prefix, std::strlen(prefix)) == 0;
}

// The file as it is read: the position, then the moves of the section that
// holds the "<kifu>" list, played from that position.
class QvfReader {
 public:
  explicit QvfReader(InStream& in) : in_(in) { start_.Init(teaiwari::kHirate); }

  // False for a file that is not QVF.
  bool Read();
  // The start position with the moves read (none without a move list).
  KifuGraph& Graph() { return moves_->Graph(); }
  const KifuReadResult& Result() const { return result_; }

 private:
  bool ReadSection();
  bool StartMoves();
  void ReadMove(const SjString& statement, const char* remark);

  InStream& in_;
  Kyokumen start_;
  bool goteHandStated_ = false;           // a <mochi-gote> tag came
  bool sawPart_ = false;                  // a tag of the position or the move list came
  std::unique_ptr<CsaMoveReader> moves_;  // from the "<kifu>" line on
  bool movesOpen_ = false;                // between "<kifu>" and "</kifu>"
  bool ended_ = false;                    // a move stopped the line, or it was closed
  KifuReadResult result_;
};

bool QvfReader::Read() {
  for (int token = ReadQvfToken(in_); token != kQvfEnd; token = ReadQvfToken(in_)) {
    goteHandStated_ = goteHandStated_ || token == kQvfMochiGote;
    sawPart_ = sawPart_ || token != kQvfSectionMark;
    const bool read =
        token == kQvfSectionMark ? ReadSection() : moves_ == nullptr && ReadPositionPart(in_, token, start_);
    if (!read) return false;
  }
  // Text without a tag of the position or a move list is no QVF file.
  return sawPart_ && (moves_ != nullptr || StartMoves());
}

// The lines after a "$" up to the next "$" line: CSA statements, of which
// those between "<kifu ...>" and "</kifu>" are the moves.
bool QvfReader::ReadSection() {
  CsaStatementReader statements(in_);
  SjString statement;
  while (statements.Next(statement)) {
    if (statement.Text()[0] == '$') return true;
    if (StartsWith(statement, "<kifu")) {
      if (moves_ != nullptr || !StartMoves()) return false;
      movesOpen_ = true;
      sawPart_ = true;
    } else if (StartsWith(statement, "</kifu>")) {
      movesOpen_ = false;
    } else if (movesOpen_) {
      ReadMove(statement, statements.Remark());
    }
  }
  return true;
}

bool QvfReader::StartMoves() {
  if (!FinishPosition(start_, goteHandStated_)) return false;
  moves_ = std::make_unique<CsaMoveReader>(start_);
  return true;
}

void QvfReader::ReadMove(const SjString& statement, const char* remark) {
  if (ended_) return;
  const CsaMoveReader::Result read = moves_->Read(statement, remark);
  if (read == CsaMoveReader::kStop) result_ = {kKifuReadStopped, in_.LineNumber()};
  ended_ = read != CsaMoveReader::kGoOn;
}

}  // namespace

KifuReadResult ReadQvf(Kifu& kifu, InStream& in, bool merge) {
  QvfReader reader(in);
  if (!reader.Read()) return {kKifuReadRefused, in.LineNumber()};
  const SjString names[2] = {"sente", "gote"};
  if (kifu.Install(std::move(reader.Graph()), nullptr, names, SjString(), "CSA Format", SjString(), merge) < 0) {
    return {kKifuReadRefused, 0};
  }
  return reader.Result();
}
