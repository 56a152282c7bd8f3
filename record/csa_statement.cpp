/*
 * Cuts lines into statements on demand, holding the unread part of a line between calls.
 */
#include "record/csa_statement.h"

#include "record/in_stream.h"
#include "record/kif_header.h"

bool CsaStatementReader::Next(SjString& statement) {
  for (;;) {
    while (rest_.IsEmpty()) {
      if (in_.ReadLine(rest_) < 0) return false;
      rest_.TrimLeft();
      TrimKifLineEnd(rest_);
    }
    const char first = rest_.Text()[0];
    // The last statement's remark is dropped only here, so Remark works until the next call.
    if (first == '\'') {
      rest_.Empty();
      continue;
    }
    statement = rest_;
    rest_.Empty();
    if (first != '$') statement.SplitSj(",", rest_);
    statement.TrimRight();
    rest_.TrimLeft();
    if (!statement.IsEmpty()) return true;
  }
}
