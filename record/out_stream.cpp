/*
 * Formats an integer in the chosen style and passes the text to the derived class's Puts, whose
 * result it returns. The width affects ASCII digits alone.
 */
#include "record/out_stream.h"

#include <cstdio>

#include "record/sj_string.h"

int OutStream::PutNumber(int n) {
  if (style_ == kKanjiNumerals || style_ == kZenkakuDigits) {
    SjString text;
    if (style_ == kKanjiNumerals) {
      text.SetKanjiNumber(n);
    } else {
      text.SetZenkakuNumber(n);
    }
    return Puts(text.Text());
  }
  char digits[32];
  if (width_ <= 0) {
    std::snprintf(digits, sizeof digits, "%d", n);
  } else {
    // The width is a minimum: at 3, 7 gets two leading spaces and 1234 is written whole.
    std::snprintf(digits, sizeof digits, "%*d", width_, n);
  }
  return Puts(digits);
}

void OutStream::SetFormat(int which, int value) {
  if (which == kFormatWidth) width_ = value;
  if (which == kFormatStyle) style_ = value;
}
