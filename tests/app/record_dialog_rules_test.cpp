/*
 * Checks the texts that refuse a wrong analysis range or used time, an empty optional meaning that
 * the input is accepted, and a few places in the list of special moves.
 */
#include "app/record_dialog_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sj_literal.h"

namespace {

TEST(RecordDialogRules, TheAnalysisRangeEndsAtTheRecordsLastMove) {
  const std::string order = "範囲指定が不正です。開始手数が０未満、もしくは終了手数を超えています"_sj;
  struct Case {
    int choice, first, last, moves;
    std::optional<std::string> refusal;
  };
  // Choice 1 checks the range and choice 0 ignores it, so -1..500 passes there. Both ends are
  // inclusive: 120..120 in a record of 120 moves is accepted, and an end of 121 is not.
  const Case cases[] = {
      {1, 0, 120, 120, std::nullopt},
      {1, 120, 120, 120, std::nullopt},
      {1, 0, 121, 120, std::string("範囲指定が不正です。終了手数が最大値(120)を超えています"_sj)},
      {1, -1, 10, 120, order},
      {1, 11, 10, 120, order},
      {1, -5, -9, 0, order},
      {0, -1, 500, 120, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalysisRangeRefusal(c.choice, c.first, c.last, c.moves), c.refusal) << c.first << ".." << c.last;
  }
}

TEST(RecordDialogRules, UsedTimeAndSpecialMoves) {
  EXPECT_EQ(UsedTimeRefusal(-1), std::string("0以上の値を入力してください"_sj));
  EXPECT_EQ(UsedTimeRefusal(0), std::nullopt);
  EXPECT_EQ(UsedTimeRefusal(3600), std::nullopt);
  const auto& choices = SpecialSashiteChoices();
  EXPECT_EQ(std::string(choices[0]), "中断"_sj);
  EXPECT_EQ(std::string(choices[1]), "投了"_sj);
  EXPECT_EQ(std::string(choices[9]), "先手（下手）連続王手の千日手"_sj);
  EXPECT_EQ(std::string(choices[11]), "持将棋"_sj);
}

}  // namespace
