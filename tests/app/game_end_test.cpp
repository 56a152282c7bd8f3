/*
 * Checks the words, times and phrases chosen when a game ends. The functions under test take what
 * they need as arguments, so plain tables of input and expected result are enough. Greetings also
 * takes its random generator as an argument: the test passes a fixed one to pin single choices,
 * and the seeded process-wide one to check repeatability and range.
 */
#include "app/game_end.h"

#include <gtest/gtest.h>

#include <string>

#include "app/process_random.h"
#include "platform/sj_literal.h"

namespace {

using namespace game_end;

// A score on a boundary belongs to the band nearer sente: 250 is already an advantage for sente
// while -250 is still even, and -1000 is one band milder than -1001.
TEST(GameEnd, EvaluationWordsByScoreAndNoneAtLevelZero) {
  struct Case {
    int score;
    const char* word;
  } cases[] = {{250, "先手有利"_sj},   {-250, "互角"_sj},      {1000, "先手勝勢"_sj},
               {-1000, "後手優勢"_sj}, {-1001, "後手勝勢"_sj}, {-500, "後手有利"_sj},
               {249, "互角"_sj},       {999, "先手優勢"_sj},   {kNoScore, ""}};
  for (const Case& c : cases) EXPECT_STREQ(EvaluationWordFor(0, 3, c.score), c.word) << c.score;
  EXPECT_STREQ(EvaluationWordFor(0, 0, 1000), "");
  EXPECT_STREQ(EvaluationWordFor(0x70, 4, 1000), "");
}

// Levels 0 and 1 share one time, and a level outside 0 to 5, even a negative one, gets the
// longest.
TEST(GameEnd, ThinkTimeByLevel) {
  const int expected[] = {100, 100, 500, 1000, 2000, 4000};
  for (int level = 0; level < 6; ++level) EXPECT_EQ(ThinkTime(level), expected[level]);
  EXPECT_EQ(ThinkTime(9), 4000);
  EXPECT_EQ(ThinkTime(-1), 4000);
}

// `side` is the loser in kinds 1 to 4 but the winner in kind 6. With `human` at -1 the winner is
// named by colour, or as the upper hand in a handicap game. The unknown kind 42 reads as a draw
// without a reason.
TEST(GameEnd, MessagesNameTheWinner) {
  struct Case {
    int kind, side, human;
    bool handicap;
    std::string message;
  } cases[] = {
      {1, 1, 0, false, "詰みです。あなたの勝ちです。"_sj},
      {2, 0, 0, false, "投了です。コンピュータの勝ちです。"_sj},
      {3, 0, -1, true, "時間切れです。上手の勝ちです。"_sj},
      {4, 1, -1, false, "先手の勝ちです。"_sj},
      {6, 1, -1, false, "反則です。後手の勝ちです。"_sj},
      {9, 0, 0, false, "千日手です。引き分けです。"_sj},
      {10, 1, -1, false, "連続王手の千日手です。先手の勝ちです。"_sj},
      {11, 0, -1, false, "連続王手の千日手です。後手の勝ちです。"_sj},
      {8, 0, 1, false, "持将棋です。引き分けです。"_sj},
      {42, 0, 1, false, "引き分けです。"_sj},
  };
  for (const Case& c : cases) EXPECT_EQ(EndMessage(c.kind, c.side, c.human, c.handicap), c.message) << c.kind;
}

std::string Phrases(const std::vector<Phrase>& phrases) {
  std::string s;
  for (const Phrase& p : phrases) s += std::to_string(p.group) + ":" + std::to_string(p.phrase) + " ";
  return s;
}

// A value of zero or more is stored and a negative one just reads it, so Even returns the same
// number on repeated draws until a test sets another.
int Fixed(int value) {
  static int next = 0;
  if (value >= 0) next = value;
  return next;
}
int Even() { return Fixed(-1); }

TEST(GameEnd, GreetingsFollowTheWinnerThePlyAndTheGenerator) {
  Fixed(2 * 1019);  // r = 2: even
  EXPECT_EQ(Phrases(Greetings(7, 1, 0, 50, 3, Even)), "3:13 3:2 ");
  EXPECT_EQ(Phrases(Greetings(1, 1, 0, 130, 3, Even)), "3:2 0:9 ");  // from ply 120: r mod 4 = 2
  Fixed(4 * 1019);
  EXPECT_EQ(Phrases(Greetings(1, 1, 0, 130, 3, Even)), "3:2 3:7 ");
  EXPECT_EQ(Phrases(Greetings(1, 0, 0, 50, 3, Even)), "3:5 3:4 ");
  // 32767 / 1019 is 32 after rounding down.
  Fixed(32767);  // r = 32: even
  EXPECT_EQ(Phrases(Greetings(9, -1, 0, 50, 3, Even)), "3:3 3:7 ");

  // Under a seeded process-wide generator the same seed gives the same greetings.
  SeedProcessRand(7);
  const std::string first = Phrases(Greetings(1, 0, 0, 150, 2, ProcessRand));
  SeedProcessRand(7);
  EXPECT_EQ(Phrases(Greetings(1, 0, 0, 150, 2, ProcessRand)), first);
  // Plies 100 to 149 cover both sides of the change at ply 120, where phrase 9 of group 0 can come
  // in.
  for (int i = 0; i < 200; ++i) {
    for (const Phrase& p : Greetings(2, i % 2, 0, 100 + i % 50, 2, ProcessRand)) {
      EXPECT_TRUE(p.group == 2 || (p.group == 0 && p.phrase == 9));
    }
  }
}

}  // namespace
