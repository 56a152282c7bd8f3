/*
 * Writes QVF text in a fixed order: comment lines with the header fields, the bracketed names, the
 * position and, for a whole record, the moves. Both entry points share the head; one gives it the
 * record's start position, the other a board chosen by the caller. The side words and piece codes
 * are the ones the token reader knows.
 */
#include "record/qvf_writer.h"

#include <vector>

#include "platform/sj_literal.h"
#include "record/csa_sashite.h"
#include "record/head_fields_writer.h"
#include "record/kifu.h"
#include "record/out_stream.h"
#include "record/qvf_token.h"
#include "record/selected_line.h"

namespace {

const char* SideWord(int side) { return side == 0 ? "sente" : "gote"; }

void WriteName(OutStream& out, int side, const SjString& name) {
  out.Puts("[<name teban=");
  out.Puts(SideWord(side));
  out.Putc('>');
  out.Puts(name.Text());
  out.Puts("</name>]\n");
}

// Pieces with no count are left out, so a rook and two pawns for sente give "<mochi-sente> HI 1 FU
// 2 </mochi-sente>".
void WriteHand(OutStream& out, const Kyokumen& board, int side) {
  static constexpr int kTypes[] = {koma::kHi, koma::kKaku, koma::kKin, koma::kGin, koma::kKei, koma::kKyo, koma::kFu};
  const char* tag = side == 0 ? "mochi-sente>" : "mochi-gote>";
  out.Putc('<');
  out.Puts(tag);
  for (int type : kTypes) {
    const int count = board.Mochigoma(side, type);
    if (count <= 0) continue;
    out.Putc(' ');
    // The bare type has no side bit, so gote's hand is in capitals too; the tag alone tells whose
    // it is.
    out.Puts(QvfPieceCode(type));
    out.Putc(' ');
    out.PutNumber(count);
  }
  out.Puts(" </");
  out.Puts(tag);
  out.Putc('\n');
}

void WritePosition(OutStream& out, const Kyokumen& board) {
  out.Puts("<teban>");
  out.Puts(SideWord(board.teban));
  out.Puts("</teban>\n");
  WriteHand(out, board, 1);
  out.Puts("<ban>\n");
  for (int rank = 1; rank <= 9; ++rank) {
    // Files run from 9 down to 1, so each row reads left to right as sente sees the board.
    for (int file = 9; file >= 1; --file) {
      out.Putc(' ');
      out.Puts(QvfPieceCode(board.At(file, rank)));
    }
    out.Putc('\n');
  }
  out.Puts("</ban>\n");
  WriteHand(out, board, 0);
}

void WriteHead(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  out.Puts("#=== QVF Format\n");
  out.Puts("#===   saved by 翠嶺将棋４\n"_sj);
  WriteHeadFields(out, kifu, {"#=== ", "Game Date："_sj, "Title："_sj, "Kisen："_sj});
  WriteName(out, 0, kifu.names[0]);
  WriteName(out, 1, kifu.names[1]);
  WritePosition(out, board);
}

}  // namespace

int WriteQvf(OutStream& out, const Kifu& kifu) {
  WriteHead(out, kifu, kifu.StartKyokumen()->kyokumen);
  out.Puts("$\n<kifu");
  const std::vector<const SashiteNode*> line = SelectedLine(kifu);
  // Without moves the tag is a plain "<kifu>"; otherwise it names the side that moves first.
  if (!line.empty()) {
    out.Puts(" start=");
    out.Puts(SideWord(kifu.StartKyokumen()->kyokumen.teban));
  }
  out.Puts(">\n");
  for (const SashiteNode* move : line) WriteCsaSashiteLine(out, *move);
  out.Puts("</kifu>\n$\n");
  return 0;
}

int WriteQvfKyokumen(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  WriteHead(out, kifu, board);
  return 0;
}
