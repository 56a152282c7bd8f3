/*
 * Reads and writes the position block through fixed three-byte board cells, so both directions
 * have to agree on the cell layout. The writer stops after the handicap line when the board equals
 * that handicap's start; otherwise it adds gote's hand, the diagram, sente's hand and the side to
 * move. The reader takes only the rank lines, filling the caller's board from rank 1 down.
 */
#include "record/kif_diagram.h"

#include <cstring>

#include "platform/sj_literal.h"
#include "record/in_stream.h"
#include "record/kif_header.h"
#include "record/kyokumen.h"
#include "record/mochigoma_text.h"
#include "record/numerals.h"
#include "record/out_stream.h"
#include "record/sj_string.h"

namespace {

// One byte for the side, then a two-byte piece name.
constexpr int kCellBytes = 3;

// The side words of a header: 先手/後手 for even games and mate problems,
// 下手/上手 for handicap games.
const char* SideWord(int teaiwari, int side) {
  const bool even = teaiwari == teaiwari::kHirate || teaiwari == teaiwari::kTsumeShogi;
  if (side == 0) return even ? "先手"_sj : "下手"_sj;
  return even ? "後手"_sj : "上手"_sj;
}

// その他 is six bytes, so it gets one full-width space; a name of eight bytes or more gets none.
void WriteTeaiwariLine(OutStream& out, int bits) {
  const char* name = teaiwari::Name(bits);
  if (name == nullptr) name = "その他"_sj;
  out.Puts("手合割："_sj);
  out.Puts(name);
  // Names are padded with full-width spaces to four characters.
  for (int width = static_cast<int>(std::strlen(name)); width < 8; width += 2) out.Puts("　"_sj);
  out.Putc('\n');
}

void WriteHandLine(OutStream& out, const Kyokumen& board, int side) {
  out.Puts(SideWord(board.teaiwari, side));
  out.Puts("の持駒："_sj);
  WriteMochigomaText(out, board, side);
  out.Putc('\n');
}

void WriteDiagram(OutStream& out, const Kyokumen& board) {
  static constexpr const char* kFrame = "+---------------------------+\n";
  out.Puts("  ９ ８ ７ ６ ５ ４ ３ ２ １\n"_sj);
  out.Puts(kFrame);
  for (int rank = 1; rank <= 9; ++rank) {
    out.Putc('|');
    for (int file = 9; file >= 1; --file) {
      const int piece = board.At(file, rank);
      const bool isPiece = koma::IsPiece(piece);
      out.Putc(isPiece && koma::Side(piece) == 1 ? 'v' : ' ');
      out.Puts(Koma(isPiece ? piece : 0).Name(0));
    }
    out.Putc('|');
    out.Puts(KanjiDigit(rank));
    out.Putc('\n');
  }
  out.Puts(kFrame);
}

}  // namespace

bool ReadKifBanRow(const SjString& line, Kyokumen& board, int rank) {
  const int bar = line.Find('|');
  if (bar < 0 || line.Length() - (bar + 1) < 9 * kCellBytes) return false;
  const char* cells = line.Text() + bar + 1;
  for (int i = 0; i < 9; ++i) {
    const char* cell = cells + kCellBytes * i;
    Koma piece(cell[0] == 'v' ? koma::kGote : 0);
    // Anything but 2 from Parse rejects the row; squares stored from earlier cells stay changed.
    if (piece.Parse(cell + 1) != 2) return false;
    // Cell 0 is file 9 and cell 8 is file 1; a blank name is stored as 0.
    board.At(9 - i, rank) = static_cast<int8_t>(koma::IsPiece(piece) ? static_cast<int>(piece) : 0);
  }
  return true;
}

int ReadKifBan(InStream& in, Kyokumen& board, const SjString& firstLine) {
  SjString line(firstLine);
  for (int rank = 1; rank <= 9; ++rank) {
    // The caller has already read the first rank line to recognise the diagram, so reading starts
    // at rank 2.
    if (rank > 1 && ReadBkfLine(in, line) < 0) return -1;
    if (!ReadKifBanRow(line, board, rank)) return -1;
  }
  return 0;
}

void WriteKif(OutStream& out, const Kyokumen& board) {
  WriteTeaiwariLine(out, board.teaiwari);
  Kyokumen start;
  start.Init(board.teaiwari);
  if (board.Equals(start)) return;
  WriteHandLine(out, board, 1);
  WriteDiagram(out, board);
  WriteHandLine(out, board, 0);
  out.Puts(board.teban == 1 ? SideWord(board.teaiwari, 1) : SideWord(board.teaiwari, 0));
  out.Puts("番\n"_sj);
}
