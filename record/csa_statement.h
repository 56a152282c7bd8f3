#pragma once

#include "record/sj_string.h"

class InStream;

// Splits the lines of a CSA file into statements: the parts of a line
// between its "," separators, each trimmed on both sides. A comment ("'")
// runs to the end of its line and is passed over; a header ("$") is the
// whole rest of its line, so that a value may hold a ",". Each file gets a
// reader of its own, so nothing of one file is left for the next.
class CsaStatementReader {
 public:
  explicit CsaStatementReader(InStream& in) : in_(in) {}

  // The next statement; false at the end of the data.
  bool Next(SjString& statement);
  // The comment that follows the last statement on its line, without its
  // "'"; empty when none does.
  const char* Remark() const { return rest_.Text()[0] == '\'' ? rest_.Text() + 1 : ""; }

 private:
  InStream& in_;
  SjString rest_;  // the unread part of the current line
};
