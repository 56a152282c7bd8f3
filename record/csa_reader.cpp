#include "record/csa_reader.h"

#include <cstring>
#include <vector>

#include "platform/sj_literal.h"
#include "record/csa_move_reader.h"
#include "record/csa_statement.h"
#include "record/in_stream.h"
#include "record/kif_header.h"
#include "record/kifu.h"
#include "record/kifu_graph.h"

namespace {

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

int Digit(char c) { return c >= '1' && c <= '9' ? c - '0' : 0; }

// The header values of the preamble that the record has a place for.
constexpr struct {
  const char* key;
  const char* name;  // the KIF key the value is kept under; nullptr: a field of its own
} kHeaderKeys[] = {
    {"$EVENT:", nullptr},          {"$START_TIME:", nullptr},       {"$SITE:", "場所"_sj},
    {"$END_TIME:", "終了日時"_sj}, {"$TIME_LIMIT:", "持ち時間"_sj}, {"$OPENING:", "戦型"_sj},
};

// The statements before the first move: names, header values and the start
// position.
class CsaPreamble {
 public:
  CsaPreamble() { board_.Init(teaiwari::kHirate); }

  // False for a statement that makes the file invalid.
  bool Read(const SjString& statement, bool strict);
  bool SawPosition() const { return sawPosition_; }
  Kyokumen& Board() { return board_; }
  KifHeaderFields& Fields() { return fields_; }

 private:
  bool ReadRow(const char* cells, int rank);
  bool ReadPieces(const char* groups, int side);
  bool ReadRemovals(const char* groups);
  void ReadHeader(const char* text);
  // Gives side every piece of the types 歩 to 飛 that the board and the
  // other hand leave over.
  void GiveRest(int side);

  Kyokumen board_;
  KifHeaderFields fields_;
  bool sawPosition_ = false;  // a name, position or side statement
  // A PI line, a board row or a piece statement came: the even start that
  // a file without any position keeps is gone.
  bool sawLayout_ = false;
};

bool CsaPreamble::Read(const SjString& statement, bool strict) {
  const char* s = statement.Text();
  if (s[0] == 'N' && (s[1] == '+' || s[1] == '-')) {
    sawPosition_ = true;
    fields_.names[s[1] == '+' ? 0 : 1] = s + 2;
    return true;
  }
  if (s[0] == '$') {
    ReadHeader(s);
    return true;
  }
  if ((s[0] == '+' || s[0] == '-') && s[1] == '\0') {
    sawPosition_ = true;
    board_.teban = s[0] == '-' ? 1 : 0;
    return true;
  }
  if (s[0] == 'P') {
    sawPosition_ = true;
    if (s[1] == 'I') return ReadRemovals(s + 2);
    if (s[1] == '+' || s[1] == '-') return ReadPieces(s + 2, s[1] == '-' ? 1 : 0);
    if (Digit(s[1]) != 0) return ReadRow(s + 2, Digit(s[1]));
  }
  return !strict || s[0] == 'V';  // the version line
}

// Nine cells of three characters for files 9 to 1: "+FU", "-KY" or " * "
// (the last one's blank trimmed away). False for any other row: a cell of
// another width would shift every piece after it.
bool CsaPreamble::ReadRow(const char* cells, int rank) {
  sawLayout_ = true;
  const size_t length = std::strlen(cells);
  if (length != 27 && !(length == 26 && std::strcmp(cells + 24, " *") == 0)) return false;
  for (int i = 0; i < 9; ++i) {
    const char* cell = cells + 3 * i;
    int piece = 0;
    if (cell[0] == '+' || cell[0] == '-') {
      Koma code(cell[0] == '-' ? koma::kGote : 0);
      if (code.Parse(cell + 1) != 2 || !koma::IsPiece(code)) return false;
      piece = code;
    } else if (cell[0] != ' ' || cell[1] != '*' || (cell[2] != ' ' && cell[2] != '\0')) {
      return false;
    }
    board_.At(9 - i, rank) = static_cast<int8_t>(piece);
  }
  return true;
}

// Groups of four characters: "00" and a code add one piece to side's hand
// ("00AL" every piece left), a square and a code put the piece there.
// Anything else ends the statement; a hand beyond a full set is invalid.
bool CsaPreamble::ReadPieces(const char* groups, int side) {
  // Without a PI line or board rows the pieces are put on an empty board.
  if (!sawLayout_) board_.Clear();
  sawLayout_ = true;
  for (const char* g = groups; std::strlen(g) >= 4; g += 4) {
    if (g[0] == '0' && g[1] == '0') {
      if (g[2] == 'A' && g[3] == 'L') {
        GiveRest(side);
        continue;
      }
      Koma code;
      if (code.Parse(g + 2) != 2 || code.Type() < koma::kFu || code.Type() > koma::kHi) return true;
      int8_t& count = board_.MochigomaSlot(side, code.Type());
      if (count >= 18) return false;
      ++count;
      continue;
    }
    const int file = Digit(g[0]);
    const int rank = Digit(g[1]);
    Koma code(side * koma::kGote);
    if (file == 0 || rank == 0 || code.Parse(g + 2) != 2 || !koma::IsPiece(code)) return true;
    board_.At(file, rank) = static_cast<int8_t>(code);
  }
  return true;
}

// "PI" and the squares and codes of the pieces to take off the even start.
bool CsaPreamble::ReadRemovals(const char* groups) {
  sawLayout_ = true;
  board_.Init(teaiwari::kHirate);
  for (const char* g = groups; std::strlen(g) >= 4; g += 4) {
    const int file = Digit(g[0]);
    const int rank = Digit(g[1]);
    Koma code;
    if (file == 0 || rank == 0 || code.Parse(g + 2) != 2) return false;
    if (koma::Type(board_.At(file, rank)) != code.Type()) return false;
    board_.At(file, rank) = 0;
  }
  return true;
}

void CsaPreamble::ReadHeader(const char* text) {
  for (const auto& h : kHeaderKeys) {
    if (!StartsWith(text, h.key)) continue;
    const char* value = text + std::strlen(h.key);
    if (h.name != nullptr) {
      fields_.headers->Append(h.name);
      fields_.headers->Append(value);
    } else if (StartsWith(text, "$EVENT:")) {
      fields_.event = value;
    } else {
      fields_.date = value;
    }
    return;
  }
}

void CsaPreamble::GiveRest(int side) {
  Kyokumen counted = board_;
  counted.RecountKomabako();
  for (int type = koma::kFu; type <= koma::kHi; ++type) {
    const int rest = counted.Mochigoma(2, type);
    if (rest > 0) board_.MochigomaSlot(side, type) = static_cast<int8_t>(board_.Mochigoma(side, type) + rest);
  }
}

bool StartsMoves(const SjString& statement) {
  const char* s = statement.Text();
  return s[0] == '%' || s[0] == 'T' || ((s[0] == '+' || s[0] == '-') && s[1] != '\0');
}

}  // namespace

KifuReadResult ReadCsa(Kifu& kifu, InStream& in, bool merge, bool strict) {
  CsaStatementReader statements(in);
  CsaPreamble preamble;
  SjString statement;
  bool pending = false;
  while (statements.Next(statement)) {
    if (StartsMoves(statement)) {
      pending = true;
      break;
    }
    if (!preamble.Read(statement, strict)) return {kKifuReadRefused, in.LineNumber()};
  }
  Kyokumen& start = preamble.Board();
  start.RecountKomabako();
  if (!preamble.SawPosition() || !IsPossibleKomaCount(start)) return {kKifuReadRefused, in.LineNumber()};

  CsaMoveReader reader(start);
  KifuReadResult result;
  for (bool more = pending; more; more = statements.Next(statement)) {
    const CsaMoveReader::Result read = reader.Read(statement, statements.Remark());
    if (read == CsaMoveReader::kEnd) break;
    if (read == CsaMoveReader::kStop) {
      result = {kKifuReadStopped, in.LineNumber()};
      break;
    }
  }
  KifHeaderFields& fields = preamble.Fields();
  return InstallKifRecord(kifu, reader.Graph(), fields, merge, result);
}
