/*
 * Converts comments between the one CR LF-joined string the record keeps and the "*" lines of
 * KIF-family files.
 */
#include "record/kif_comment.h"

#include <utility>

#include "record/out_stream.h"
#include "record/sj_string.h"

void AppendKifCommentLine(SjString& comment, const char* text) {
  if (!comment.IsEmpty()) comment.Append("\r\n");
  comment.Append(text);
}

void WriteKifComment(OutStream& out, const SjString& comment) {
  if (comment.IsEmpty()) return;
  SjString line(comment);
  SjString rest;
  for (bool more = true; more;) {
    more = line.SplitSj("\n", rest) == 0;
    // Cutting at LF leaves the CR on the line, so this drops it.
    line.TrimRight();
    out.Putc('*');
    out.Puts(line.Text());
    out.Putc('\n');
    line = std::move(rest);
  }
}
