/*
 * Supplies the special-move list and two input checks that depend on their arguments alone. A
 * check returns nothing to accept the input, or the message text to refuse it.
 */
#include "app/record_dialog_rules.h"

#include <cstdio>

#include "platform/sj_literal.h"

const std::array<const char*, 12>& SpecialSashiteChoices() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  // Moving an entry would change the meaning of its index.
  static const std::array<const char*, 12> kChoices = {
      "中断"_sj,
      "投了"_sj,
      "詰み"_sj,
      "切れ負け"_sj,
      "反則負け"_sj,
      "負け"_sj,
      "反則勝ち"_sj,
      "勝ち"_sj,
      "千日手"_sj,
      "先手（下手）連続王手の千日手"_sj,
      "後手（上手）連続王手の千日手"_sj,
      "持将棋"_sj,
  };
  return kChoices;
}

std::optional<std::string> UsedTimeRefusal(int seconds) {
  if (seconds < 0) return std::string("0以上の値を入力してください"_sj);
  return std::nullopt;
}

std::optional<std::string> AnalysisRangeRefusal(int rangeChoice, int firstPly, int lastPly, int moves) {
  if (rangeChoice != 1) return std::nullopt;
  if (firstPly < 0 || lastPly < firstPly) {
    return std::string("範囲指定が不正です。開始手数が０未満、もしくは終了手数を超えています"_sj);
  }
  // The first ply is already known to be no greater than the last, so testing the last is enough.
  // With 80 moves, 0 to 80 passes and 10 to 81 is refused.
  if (lastPly > moves) {
    char text[160];
    std::snprintf(text, sizeof text, "範囲指定が不正です。終了手数が最大値(%d)を超えています"_sj, moves);
    return std::string(text);
  }
  return std::nullopt;
}
