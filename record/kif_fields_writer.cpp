/*
 * Writes the header lines that KIF-family files share: general fields first, then the position
 * block, then the names, with side words chosen from the handicap of the board passed in.
 */
#include "record/kif_fields_writer.h"

#include "platform/sj_literal.h"
#include "record/head_fields_writer.h"
#include "record/kif_diagram.h"
#include "record/kifu.h"
#include "record/out_stream.h"

namespace {

void WriteNameLine(OutStream& out, const char* key, const SjString& name) {
  out.Puts(key);
  out.Puts(name.Text());
  out.Putc('\n');
}

}  // namespace

void WriteKifFields(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  WriteHeadFields(out, kifu, {"", "対局日："_sj, "表題："_sj, "棋戦："_sj});
  WriteKif(out, board);
  const bool even = board.teaiwari == teaiwari::kHirate || board.teaiwari == teaiwari::kTsumeShogi;
  // An empty name still gets its line.
  WriteNameLine(out, even ? "先手："_sj : "下手："_sj, kifu.names[0]);
  WriteNameLine(out, even ? "後手："_sj : "上手："_sj, kifu.names[1]);
}
