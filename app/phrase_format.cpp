/*
 * Expands a phrase from left to right, gathering plain characters and flushing them before each
 * argument so that the output keeps the phrase's order.
 */
#include "app/phrase_format.h"

#include <string>

#include "record/sj_string.h"

void PhraseArg::AppendTo(SjString& out) const {
  // The pointer tells the two kinds apart, so an argument made from a null text appends the number
  // 0.
  if (text_ != nullptr) {
    out.Append(text_);
  } else {
    out.AppendInt(number_);
  }
}

// A byte-wise scan is safe on Shift-JIS: '%' is never a trail byte.
void AppendPhrase(SjString& out, const char* format, std::initializer_list<PhraseArg> args) {
  const PhraseArg* next = args.begin();
  std::string literal;
  for (const char* p = format; *p != '\0'; ++p) {
    // Reading p[1] stays in bounds because the terminator follows the last character. In "%%d" the
    // first '%' is literal and the rest is a placeholder.
    if (*p != '%' || (p[1] != 'd' && p[1] != 's')) {
      literal += *p;
      continue;
    }
    out.Append(literal.c_str());
    literal.clear();
    if (next != args.end()) (next++)->AppendTo(out);
    ++p;
  }
  out.Append(literal.c_str());
}
