/*
 * Composes one side's hand as a label, a wide space and the pieces held; an empty hand leaves just
 * the label and the space.
 */
#include "app/print_hand_text.h"

#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/kyokumen.h"
#include "record/numerals.h"

std::string HandCountKanji(int count) {
  if (count <= 1) return {};
  std::string text;
  for (int tens = count / 10; tens > 0; --tens) text += "十"_sj;
  // 18 gives one "十" and the digit for 8; 10 has no remainder, so it gets no units digit.
  if (count % 10 != 0) text += KanjiDigit(count % 10);
  return text;
}

std::string PrintHandText(const Kyokumen& board, int side) {
  // A mate problem counts as an even game here, so it keeps the 先手 and 後手 labels.
  const bool handicap = board.teaiwari != teaiwari::kHirate && board.teaiwari != teaiwari::kTsumeShogi;
  std::string text = side == 0 ? (handicap ? "▲下手"_sj : "▲先手"_sj) : (handicap ? "△上手"_sj : "△後手"_sj);
  text += "　"_sj;
  for (int type = koma::kHi; type >= koma::kFu; --type) {
    const int count = board.Mochigoma(side, type);
    if (count > 0) text += Koma(type).Name(0) + HandCountKanji(count);
  }
  return text;
}
