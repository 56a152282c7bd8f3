/*
 * Writes a record, or a single board with its header fields, as CSA text. Both entry points share
 * the head: comment lines, names, then the position, which ends with the side to move. Only the
 * whole record goes on with its moves.
 */
#include "record/csa_writer.h"

#include "platform/sj_literal.h"
#include "record/csa_sashite.h"
#include "record/head_fields_writer.h"
#include "record/kifu.h"
#include "record/out_stream.h"
#include "record/selected_line.h"

namespace {

void WriteLine(OutStream& out, const char* key, const char* value) {
  out.Puts(key);
  out.Puts(value);
  out.Putc('\n');
}

// One line for each type held, with every piece spelled out: two pawns of sente give "P+00FU00FU".
void WriteHand(OutStream& out, const Kyokumen& board, int side) {
  static constexpr int kTypes[] = {koma::kFu, koma::kKyo, koma::kKei, koma::kGin, koma::kKin, koma::kKaku, koma::kHi};
  for (int type : kTypes) {
    const int count = board.Mochigoma(side, type);
    if (count <= 0) continue;
    out.Puts(side == 0 ? "P+" : "P-");
    for (int i = 0; i < count; ++i) {
      out.Puts("00");
      out.Puts(Koma(type).Name(2));
    }
    out.Putc('\n');
  }
}

void WritePosition(OutStream& out, const Kyokumen& board) {
  for (int rank = 1; rank <= 9; ++rank) {
    out.Putc('P');
    out.Putc('0' + rank);
    // Files run from 9 down to 1, as sente sees the board. An empty square takes three characters,
    // as a piece does, so the columns line up.
    for (int file = 9; file >= 1; --file) {
      const Koma piece(board.At(file, rank));
      if (!koma::IsPiece(piece)) {
        out.Puts(" * ");
        continue;
      }
      out.Putc(piece.Side() == 0 ? '+' : '-');
      out.Puts(piece.Name(2));
    }
    out.Putc('\n');
  }
  WriteHand(out, board, 0);
  WriteHand(out, board, 1);
  out.Puts(board.teban == 0 ? "+\n" : "-\n");
}

void WriteHead(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  out.Puts("'=== CSA-Format Kifu File\n");
  out.Puts("'===   saved by 翠嶺将棋４\n"_sj);
  WriteHeadFields(out, kifu, {"'=== ", "Game Date:", "Title:", "Kisen:"});
  WriteLine(out, "N+", kifu.names[0].Text());
  WriteLine(out, "N-", kifu.names[1].Text());
  WritePosition(out, board);
}

}  // namespace

int WriteCsa(OutStream& out, const Kifu& kifu) {
  // The head takes the start position, since the moves below are played from it.
  WriteHead(out, kifu, kifu.StartKyokumen()->kyokumen);
  for (const SashiteNode* move : SelectedLine(kifu)) WriteCsaSashiteLine(out, *move);
  return 0;
}

int WriteCsaKyokumen(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  WriteHead(out, kifu, board);
  return 0;
}
