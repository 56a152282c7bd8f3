/*
 * Checks the result rules of three training courses, and the summary of one player's moves, by
 * feeding them small hand-made records and comparing exact texts, counters and certificate
 * numbers. The result functions update the record they are given and return the news of that one
 * game. The tests mark the certificate dates themselves, and a marked slot means the certificate
 * is already earned, which changes what a later win reports. Outcomes are 1 for a win, 2 for a
 * loss and 3 for a draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/akg_dojo.h"
#include "app/blind_dojo.h"
#include "app/joseki_dojo.h"
#include "app/user_moves.h"
#include "platform/sj_literal.h"
#include "record/kifu_session.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/usi_move.h"

namespace {

TEST(AkgDojoTest, ClockTextsReadTheTimeControl) {
  struct Case {
    int main, byoyomi, extensions;
    const char* text;
  };
  // Without main time the byoyomi is worded as seconds per move, and a zero part is left out, so
  // 600 gives 10 minutes with no seconds. Under a minute the zero minutes stay. Extensions alone
  // set no limit, so {0, 0, 5} still reads as unlimited.
  const Case cases[] = {
      {600, 30, 0, "持時間10分、秒読み30秒"_sj},
      {0, 30, 3, "一手30秒、考慮時間3回"_sj},
      {0, 0, 0, "無制限"_sj},
      {0, 0, 5, "無制限"_sj},
      {630, 0, 2, "持時間10分30秒、考慮時間2回"_sj},
      {30, 10, 0, "持時間0分30秒、秒読み10秒"_sj},
  };
  for (const Case& c : cases) EXPECT_EQ(AkgClockText(c.main, c.byoyomi, c.extensions), c.text) << c.main;
}

TEST(AkgDojoTest, DialogTextsShowRankHistoryConditionsAndWhatIsAtStake) {
  // The first value picks the user's side (0 moves first, 1 gives the handicap, 2 leaves it open)
  // and the second the handicap. Two clocks of main seconds, byoyomi and extensions follow, the
  // user's first: here 600, 30, 0 against 0, 30, 3.
  const int even[kAkgEntryValues] = {0, 0, 600, 30, 0, 0, 30, 3};
  // The history holds one hex digit per game with the newest lowest, so 0x211 is a loss followed
  // by two wins and is drawn oldest first.
  AkgDojoTexts t = ComposeAkgDojoTexts(7, 0x211, even);
  EXPECT_EQ(t.rank, "現在の棋力：初段"_sj);
  EXPECT_EQ(t.recent, "●○○"_sj);
  EXPECT_EQ(t.conditions, "手合割：平手、あなたが先手\nあなた：持時間10分、秒読み30秒\n相手：一手30秒、考慮時間3回"_sj);
  EXPECT_EQ(t.comment, "昇段のかかった対局です。気合を入れましょう！"_sj);
  EXPECT_EQ(t.phrase, 16);
  const int giving[kAkgEntryValues] = {1, 0x100, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ComposeAkgDojoTexts(0, 0, giving).conditions,
            "手合割：角落ち、あなたが上手\nあなた：無制限\n相手：無制限"_sj);
  const int anySide[kAkgEntryValues] = {2, 0, 0, 0, 0, 0, 0, 0};
  // A digit of 3 adds no mark to the history text.
  EXPECT_EQ(ComposeAkgDojoTexts(0, 0x3, anySide).recent, "");
  EXPECT_EQ(ComposeAkgDojoTexts(0, 0, anySide).conditions.rfind("手合割：平手\n"_sj, 0), 0u);

  struct Stake {
    int rank, recent;
    const char* comment;
    int phrase;
  };
  // The two newest digits decide: 0x211 ends in two wins and 0x122 in two losses, so one more of
  // the same changes the rank, while the mixed 0x12 puts nothing at stake. Rank 13 cannot rise and
  // rank 0 cannot fall, so they get no comment. Rank 8 falls to a lower dan, but rank 7 falls out
  // of the dan ranks and is worded differently.
  const Stake stakes[] = {
      {6, 0x11, "昇級のかかった対局です。がんばれ！"_sj, 15},
      {12, 0x211, "昇段のかかった対局です。気合を入れましょう！"_sj, 16},
      {13, 0x11, "", 0},
      {8, 0x22, "降段のかかった対局です。気を引き締めて！"_sj, 17},
      {7, 0x122, "降級のかかった対局です。リラックス！"_sj, 17},
      {0, 0x22, "", 0},
      {3, 0x12, "", 0},
  };
  for (const Stake& s : stakes) {
    t = ComposeAkgDojoTexts(s.rank, s.recent, even);
    EXPECT_EQ(t.comment, s.comment) << s.rank << " " << s.recent;
    EXPECT_EQ(t.phrase, s.phrase) << s.rank << " " << s.recent;
  }
}

class AkgCourseTest : public ::testing::Test {
 protected:
  // Plays the outcomes at the current rank of dojo 1; the news of the last.
  CourseNews Play(std::initializer_list<int> outcomes, int plies = 80, int seconds = 300) {
    CourseNews news;
    for (int outcome : outcomes) {
      // Overwritten by each game, so news from earlier outcomes in the list is lost; a test that
      // needs it must play in separate calls.
      news = ApplyAkgDojoResult(record, 1, outcome, plies, seconds, dates);
      // Marking the date here is what lets a later promotion from the same rank be seen as a
      // repeat.
      if (news.certificate >= 0) dates[news.certificate] = 1;
    }
    return news;
  }
  int Rank() const { return record.rank[1]; }
  int Recent() const { return record.recent[1]; }

  AkgDojoRecord record;
  int dates[kCertificateCount] = {};
};

TEST_F(AkgCourseTest, ThreeWinsPromoteAndTheFirstDanWinsItsCertificate) {
  record.rank[1] = 0;
  CourseNews news = Play({1, 1});
  EXPECT_EQ(Recent(), 0x11);
  Play({3});  // a draw keeps the history
  EXPECT_EQ(Recent(), 0x11);
  news = Play({1});
  EXPECT_EQ(news.message, "６級に昇級しました！"_sj);
  EXPECT_EQ(news.phrase, 20);
  EXPECT_EQ(Rank(), 1);
  // A promotion clears the history, so the next one needs three fresh wins.
  EXPECT_EQ(Recent(), 0);

  record.rank[1] = 6;
  EXPECT_EQ(Play({1, 1, 1}).message, "初段に昇級しました！"_sj);
  // Three wins at rank 7 earn the certificate for the first time, and it replaces the promotion
  // text; the rank still rises to 8.
  news = Play({1, 1, 1});
  EXPECT_EQ(news.message, "");
  EXPECT_EQ(news.certificate, AkgCertificate(1, 7));
  EXPECT_EQ(AkgCertificate(1, 7), 7);
  EXPECT_EQ(Rank(), 8);
  news = Play({2, 2, 2});
  EXPECT_EQ(news.message, "初段に降段しました。"_sj);
  EXPECT_EQ(news.phrase, 0);
  EXPECT_EQ(Rank(), 7);
  // Back at rank 7 with the certificate already dated, the same three wins now give the text and
  // no certificate.
  news = Play({1, 1, 1});
  EXPECT_EQ(news.message, "二段に昇段しました！"_sj);
  EXPECT_EQ(news.certificate, -1);
  EXPECT_EQ(Rank(), 8);
  EXPECT_EQ(Play({1, 1, 2}).phrase, 21);
  EXPECT_EQ(Recent(), 0x112);
}

TEST_F(AkgCourseTest, TheTopRankEarnsOnceAndKeepsItsWinningRun) {
  record.rank[1] = 13;
  EXPECT_EQ(Play({1, 1, 1}).certificate, AkgCertificate(1, 13));
  EXPECT_EQ(Rank(), 13);
  // With no rank above, the history is not cleared. The next win shifts in another 1 and the
  // oldest digit drops out, so it stays 0x111.
  EXPECT_EQ(Recent(), 0x111);
  const CourseNews again = Play({1});
  EXPECT_EQ(again.certificate, -1);
  EXPECT_EQ(again.message, "");
  EXPECT_EQ(again.phrase, 20);
  EXPECT_EQ(Recent(), 0x111);
}

TEST_F(AkgCourseTest, LossesDemoteExceptAtTheBottomAndEveryGameCountsItsRow) {
  record.rank[1] = 0;
  EXPECT_EQ(Play({2, 2, 2}, 90, 500).message, "");
  EXPECT_EQ(Rank(), 0);
  EXPECT_EQ(Recent(), 0x222);
  record.rank[1] = 7;
  // Rank 0 kept its 0x222, and carrying that over would let the first loss at rank 7 complete a
  // losing run.
  record.recent[1] = 0;
  EXPECT_EQ(Play({2, 2, 2}).message, "１級に降級しました。"_sj);
  Play({2}, 40, 100);  // a loss at １級 keeps its best values too
  // Rows belong to the rank at which the game was played. Columns 1 and 2 count losses and draws,
  // 3 and 4 hold the fewest plies and seconds.
  const int* row = record.rows[1][6];
  EXPECT_EQ(row[1], 1);
  EXPECT_EQ(row[3], 40);
  EXPECT_EQ(row[4], 100);
  // The two minimums move independently: 60 plies do not beat 40, but 50 seconds beat 100.
  Play({3}, 60, 50);
  EXPECT_EQ(row[2], 1);
  EXPECT_EQ(row[3], 40);
  EXPECT_EQ(row[4], 50);
  EXPECT_EQ(record.rows[1][0][1], 3);
  EXPECT_EQ(record.rows[1][0][3], 90);
  // Three losses at rank 0, three at rank 7, then one loss and one draw at rank 6.
  EXPECT_EQ(record.games[1], 8);
  ResetAkgDojo(record, 1);
  EXPECT_EQ(Rank(), -1);
  EXPECT_EQ(record.games[1], 0);
  EXPECT_EQ(record.rows[1][6][1], 0);
}

TEST(UserMovesTest, EachMoveCountsForItsMoverAlsoWhenGoteMovesFirst) {
  KifuSession s;
  s.NewGame(0x100);  // 角落ち: the giver, gote, moves first
  // Growing tenfold per ply, the times make a sum show which plies it took: 1 and 100 are gote's,
  // 10 and 1000 sente's.
  int seconds = 1;
  for (const char* usi : {"3c3d", "7g7f", "8c8d", "2g2f"}) {
    const int ply = s.kifu.MainLineTesuu();
    Sashite m;
    // The text is parsed against the position reached so far, so the moves must be added in order.
    ASSERT_TRUE(devkit::ParseUsiMove(s.kifu.SashiteAt(ply)->to->kyokumen, usi, m)) << usi;
    s.kifu.AddSashite(ply, m, seconds, nullptr, -1, nullptr);
    seconds *= 10;
  }
  // The resignation falls on gote's turn, yet it adds neither a ply nor its 7 seconds.
  s.kifu.AddSashite(4, Sashite(0, 0, 0, 0, 0, 0, 0, kSashiteToryo), 7, nullptr, -1, nullptr);
  const PlayedGame sente = SummarizeUserMoves(s.kifu, 0);
  EXPECT_EQ(sente.plies, 4);
  EXPECT_EQ(sente.userSeconds, 10 + 1000);
  EXPECT_EQ(SummarizeUserMoves(s.kifu, 1).userSeconds, 1 + 100);
}

TEST(BlindDojoTest, OnlyACleanWinAtTheHighestLevelOpensTheNext) {
  struct Case {
    int opened, level, outcome;
    bool peeked, earned;
    int openedAfter, chosenAfter, certificate;
    bool message;
  };
  // Level is zero-based, so the highest open one is opened - 1. A clean win there opens the next
  // level even when the certificate was earned before, and then the message takes the
  // certificate's place. At level 7 nothing is left to open, so opened stays 8 and a repeated win
  // brings no news.
  const Case cases[] = {
      {1, 0, 1, false, false, 2, 1, 21, false}, {3, 2, 1, false, true, 4, 3, -1, true},
      {3, 2, 1, true, false, 3, 9, -1, false},  {3, 1, 1, false, false, 3, 9, -1, false},
      {3, 2, 2, false, false, 3, 9, -1, false}, {8, 7, 1, false, false, 8, 9, 28, false},
      {8, 7, 1, false, true, 8, 9, -1, false},
  };
  for (const Case& c : cases) {
    // No case selects level 9, so a 9 left in chosen proves that it was not touched.
    BlindLevel levels{c.opened, 9};
    int dates[kCertificateCount] = {};
    if (c.earned) dates[BlindCertificate(c.level)] = 1;
    const CourseNews news = ApplyBlindDojoResult(levels, c.level, c.outcome, c.peeked, dates);
    EXPECT_EQ(levels.opened, c.openedAfter) << c.opened << " " << c.level;
    EXPECT_EQ(levels.chosen, c.chosenAfter) << c.opened << " " << c.level;
    EXPECT_EQ(news.certificate, c.certificate) << c.opened << " " << c.level;
    EXPECT_EQ(news.message == "おめでとうございます。１つ上のレベルへの挑戦権を獲得しました。"_sj, c.message);
  }
  EXPECT_EQ(BlindMaskOf(0), 0x10);
  EXPECT_EQ(BlindMaskOf(3), 0x31);
  EXPECT_EQ(BlindMaskOf(7), 0x33);
}

TEST(JosekiDojoTest, WinsRaiseThePanelAndCoveringEveryPanelEarns) {
  JosekiDojoRecord record;
  int dates[kCertificateCount] = {};
  const PlayedGame played{50, 200};
  // In order: the first table index, time mode, the last panel index, lesson and level. The tables
  // put the lesson before that last panel index.
  JosekiGame game{1, 0, 1, 4, 0};
  EXPECT_EQ(ApplyJosekiDojoResult(record, game, 1, played, dates).certificate, -1);
  EXPECT_EQ(record.panelState[1][0][4][1], 1);
  ApplyJosekiDojoResult(record, game, 1, played, dates);
  EXPECT_EQ(record.panelState[1][0][4][1], 1);
  game.level = 2;
  // The panel keeps the highest level won plus one: level 0 gives 1, however often it is won, and
  // level 2 gives 3.
  ApplyJosekiDojoResult(record, game, 1, played, dates);
  EXPECT_EQ(record.panelState[1][0][4][1], 3);
  EXPECT_EQ(record.results[1][0][4][1][0][0], 2);

  struct Step {
    int timeMode, level, certificate;  // every lesson won at the level, the last one earning
  };
  // In time mode 0 covering the panels earns at all three levels; in time mode 1 level 1 earns
  // nothing and level 2 does.
  const Step steps[] = {
      {0, 0, 29 + 8 + 1}, {0, 1, 29 + 8 + 1 + 2}, {0, 2, 29 + 8 + 1 + 4}, {1, 1, -1}, {1, 2, 29 + 8 + 1 + 6}};
  for (const Step& step : steps) {
    CourseNews news;
    for (int lesson = 0; lesson < kJosekiPanels; ++lesson) {
      // This looks at the previous lesson's news, which lesson 0 does not have; the last lesson's
      // is checked after the loop.
      if (lesson != 0) {
        EXPECT_EQ(news.certificate, -1) << lesson;
      }
      news = ApplyJosekiDojoResult(record, {1, step.timeMode, 1, lesson, step.level}, 1, played, dates);
    }
    EXPECT_EQ(news.certificate, step.certificate) << step.timeMode << " " << step.level;
    if (news.certificate >= 0) dates[news.certificate] = 1;
  }
}

TEST(JosekiDojoTest, ALossCountsWithoutTouchingTheBestValues) {
  JosekiDojoRecord record;
  int dates[kCertificateCount] = {};
  const JosekiGame game{0, 1, 0, 3, 1};
  ApplyJosekiDojoResult(record, game, 1, {60, 300}, dates);
  // Shorter and faster than the win, so 60 and 300 would be replaced if losses or draws counted
  // towards the best values, as they do in the rank course.
  ApplyJosekiDojoResult(record, game, 2, {20, 10}, dates);
  ApplyJosekiDojoResult(record, game, 3, {20, 10}, dates);
  const int* row = record.results[0][1][3][0][1];
  EXPECT_EQ(row[0], 1);
  EXPECT_EQ(row[1], 1);
  EXPECT_EQ(row[2], 1);
  EXPECT_EQ(row[3], 60);
  EXPECT_EQ(row[4], 300);
  EXPECT_EQ(record.panelState[0][1][3][0], 2);
}

TEST(JosekiDojoTest, LessonGamesNameTheirComputerAndBook) {
  EXPECT_STREQ(JosekiComputerName({0, 0, 0, 10, 1}), "翠嶺将棋(中級)"_sj);
  EXPECT_STREQ(JosekiComputerName({0, 1, 0, 10, 0}), "翠嶺将棋(10秒)"_sj);
  // The lesson is written as one hex digit, 10 as a and 15 as f.
  EXPECT_EQ(JosekiBookPrefix({1, 0, 0, 10, 2}), "j1a2");
  EXPECT_EQ(JosekiBookPrefix({0, 1, 0, 15, 0}), "j0f2");
}

TEST(JosekiDojoTest, TheSummaryFollowsItsHeaderUpToAnEmptyLine) {
  const std::string memo =
      "%data 1 1\r\nfirst\r\n\r\n"_sj
      "%data\t1 3 extra\r\n居飛車の基本\r\n二行目\r\n\r\nnot this\r\n"_sj
      "%data 2 3\nother\n"_sj;
  // Arguments are zero-based and the header one-based, so 0, 2 finds 1 3. A tab may separate the
  // header's parts and trailing words are ignored. Lines come back with a blank line after each,
  // in CRLF even where the memo uses LF.
  EXPECT_EQ(JosekiSummary(memo, 0, 2), "居飛車の基本\r\n\r\n二行目\r\n\r\n"_sj);
  EXPECT_EQ(JosekiSummary(memo, 1, 2), "other\r\n\r\n");
  EXPECT_EQ(JosekiSummary(memo, 0, 0), "first\r\n\r\n");
  EXPECT_EQ(JosekiSummary(memo, 1, 0), std::nullopt);
  // The header word must match whole, so a longer word starting with it is no header.
  EXPECT_EQ(JosekiSummary("%database 1 3\nx\n", 0, 2), std::nullopt);
}

}  // namespace
