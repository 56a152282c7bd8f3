#include "record/kif_fields_writer.h"

#include "platform/sj_literal.h"
#include "record/kif_diagram.h"
#include "record/kifu.h"
#include "record/out_stream.h"

namespace {

void WriteField(OutStream& out, const char* key, const SjString& value) {
  if (value.IsEmpty()) return;
  out.Puts(key);
  out.Puts(value.Text());
  out.Putc('\n');
}

void WriteNameLine(OutStream& out, const char* key, const SjString& name) {
  out.Puts(key);
  out.Puts(name.Text());
  out.Putc('\n');
}

}  // namespace

void WriteKifFields(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  WriteField(out, "対局日："_sj, kifu.date);
  WriteField(out, "表題："_sj, kifu.title);
  WriteField(out, "棋戦："_sj, kifu.event);
  const SjStringList& headers = kifu.Headers();
  for (int i = 0; i + 1 < headers.Count(); i += 2) {
    out.Puts(headers.Get(i).Text());
    out.Puts("："_sj);
    out.Puts(headers.Get(i + 1).Text());
    out.Putc('\n');
  }
  WriteKif(out, board);
  const bool even = board.teaiwari == teaiwari::kHirate || board.teaiwari == teaiwari::kTsumeShogi;
  WriteNameLine(out, even ? "先手："_sj : "下手："_sj, kifu.names[0]);
  WriteNameLine(out, even ? "後手："_sj : "上手："_sj, kifu.names[1]);
}
