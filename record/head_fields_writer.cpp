/*
 * Writes a record's date, title, event and extra headers as lines of text. The caller passes the
 * keys and line start, so formats can share the code.
 */
#include "record/head_fields_writer.h"

#include "platform/sj_literal.h"
#include "record/kifu.h"
#include "record/out_stream.h"

namespace {

void WriteField(OutStream& out, const char* lineStart, const char* key, const SjString& value) {
  if (value.IsEmpty()) return;
  out.Puts(lineStart);
  out.Puts(key);
  out.Puts(value.Text());
  out.Putc('\n');
}

}  // namespace

void WriteHeadFields(OutStream& out, const Kifu& kifu, const HeadFieldKeys& keys) {
  WriteField(out, keys.lineStart, keys.date, kifu.date);
  WriteField(out, keys.lineStart, keys.title, kifu.title);
  WriteField(out, keys.lineStart, keys.event, kifu.event);
  const SjStringList& headers = kifu.Headers();
  // Keys and values alternate in the list; testing i + 1 leaves out a last key that has no value.
  for (int i = 0; i + 1 < headers.Count(); i += 2) {
    out.Puts(keys.lineStart);
    out.Puts(headers.Get(i).Text());
    out.Puts("："_sj);
    out.Puts(headers.Get(i + 1).Text());
    out.Putc('\n');
  }
}
