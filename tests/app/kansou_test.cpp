/*
 * Checks the commentary on a finished game, from its parts up to the whole text. The phrase table,
 * the random generator, the placeholder filling, the verdict on a value and the class of a result
 * are tested alone first. Whole games are then built move by move with the values the engine gave,
 * and MakeKansou turns them into a text and into comments on the moves. Phrases are drawn through
 * the process-wide generator, so it is seeded before a commentary is made. Where the wording may
 * vary, the test accepts any phrase of the right row.
 */
#include "app/kansou.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/phrase_format.h"
#include "app/phrase_table.h"
#include "app/process_random.h"
#include "platform/sj_literal.h"
#include "record/kifu_session.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/usi_move.h"

namespace {

// Matches do not overlap, as the search goes on behind the last one. `what` must not be empty, or
// the position would stay put and the loop would not end.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The engine's packed form of a board move, as it stores a predicted reply.
int32_t Packed(int fromFile, int fromRank, int toFile, int toRank) {
  // Each coordinate takes four bits, from-file lowest: 2, 6, 2, 5 gives 0x5262.
  return fromFile | fromRank << 4 | toFile << 8 | toRank << 12;
}

// A game from the standard position built move by move, each with what the
// engine said about it.
class Game {
 public:
  // The move is read against the board after the last ply, since its text gives just squares or a
  // dropped piece. A failed ASSERT leaves this function alone, so the test itself would run on
  // without the move.
  void Move(const char* usi, int32_t value = kNoEngineValue, int phase = 2, int32_t yosoku = 0) {
    const int ply = s.kifu.MainLineTesuu();
    Sashite m;
    ASSERT_TRUE(devkit::ParseUsiMove(s.kifu.SashiteAt(ply)->to->kyokumen, usi, m)) << usi;
    const EngineInfo info{value, 0, yosoku, phase};
    s.kifu.AddSashite(ply, m, 0, &info, -1, nullptr);
  }
  void Moves(std::initializer_list<const char*> usi) {
    for (const char* m : usi) Move(m);
  }
  void End(int kind) {
    // The result is an entry like a move, with empty squares and just its kind set, so it stands
    // one ply after the last real move.
    s.kifu.AddSashite(s.kifu.MainLineTesuu(), Sashite(0, 0, 0, 0, 0, 0, 0, kind), 0, nullptr, -1, nullptr);
  }
  std::string Kansou(int userSide, int level, uint32_t seed = 1) {
    // Seeding on each call makes the text depend on the game and the arguments, not on what ran
    // before.
    SeedProcessRand(seed);
    SjString out;
    MakeKansou(s, userSide, level, out);
    return out.Text();
  }
  std::string Comment(int ply) { return s.kifu.SashiteAt(ply)->comment.Text(); }

  KifuSession s;
};

TEST(PhraseTableTest, RowsHoldTheirPhrasesWithNoMorePlaceholdersThanArguments) {
  PhraseTable table;
  struct Group {
    int first, last;
    int texts;    // string arguments the rows are given after the ply
    bool remark;  // begins with the ply and ends with a line break
  };
  // The rows 0 to 80 are covered without a gap. `texts` is an upper bound, because a phrase may
  // leave out arguments it is given.
  const Group groups[] = {{0, 20, 0, false}, {21, 50, 2, true}, {51, 56, 1, true}, {57, 80, 3, true}};
  int phrases = 0;
  for (const Group& g : groups) {
    for (int row = g.first; row <= g.last; ++row) {
      ASSERT_GE(table.PhraseCount(row), 1) << row;
      ASSERT_LE(table.PhraseCount(row), 3) << row;
      for (int i = 0; i < table.PhraseCount(row); ++i) {
        const std::string p = table.Phrase(row, i);
        phrases += 1;
        EXPECT_LE(Count(p, "%s"), g.texts) << row;
        EXPECT_EQ(Count(p, "%d"), g.remark ? 1 : 0) << row;
        EXPECT_EQ(p.back(), '\n') << row;
        if (g.remark) {
          EXPECT_EQ(p.rfind("%d手目"_sj, 0), 0u) << row;
        }
      }
    }
  }
  // The total catches a phrase lost from or added to a row that still has one to three.
  EXPECT_EQ(phrases, 129);
}

// Row 26 has three phrases, so three picks must give them all, in an order left to the generator;
// sorting both lists removes that order.
TEST(PhraseTableTest, PicksTheLeastUsedPhrasesFirstAndInitRestartsTheCounts) {
  for (uint32_t seed : {1u, 7u, 12345u}) {
    SeedProcessRand(seed);
    PhraseTable table;
    std::vector<std::string> picked;
    for (int i = 0; i < 3; ++i) picked.push_back(table.Pick(26));
    std::vector<std::string> all = {table.Phrase(26, 0), table.Phrase(26, 1), table.Phrase(26, 2)};
    std::sort(picked.begin(), picked.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(picked, all) << seed;
    // Two used once, one twice: the fifth pick is one of the two.
    const std::string fourth = table.Pick(26);
    // After the fourth pick one phrase has been used twice and two once, so the fifth cannot
    // repeat the fourth.
    EXPECT_NE(table.Pick(26), fourth);
  }
  // Rows outside 0 to 80 give an empty text. The special picks number from the start of their own
  // block: time loss 0 is row 7 and perpetual check 6 is row 20, so 7 would run past the block.
  PhraseTable table;
  EXPECT_STREQ(table.Pick(-1), "");
  EXPECT_STREQ(table.Pick(81), "");
  EXPECT_STREQ(table.PickResign(-1), "");
  EXPECT_STREQ(table.PickPerpetual(7), "");
  EXPECT_STREQ(table.PickResign(6), table.Phrase(6, 0));
  EXPECT_STREQ(table.PickTimeLoss(0), table.Phrase(7, 0));
  EXPECT_STREQ(table.PickPerpetual(6), table.Phrase(20, 0));
}

TEST(ProcessRandTest, StaysInTheRuntimeRangeAndRepeatsForASeed) {
  // The same seed must restart the whole sequence, so the second run is compared value by value
  // with the first.
  SeedProcessRand(99);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) {
    first.push_back(ProcessRand());
    ASSERT_GE(first.back(), 0);
    ASSERT_LE(first.back(), kProcessRandMax);
  }
  SeedProcessRand(99);
  for (int v : first) EXPECT_EQ(ProcessRand(), v);
}

// A missing argument leaves its place empty, a spare one is dropped, and a percent sign that
// begins no known placeholder is kept as it stands.
TEST(PhraseFormatTest, SubstitutesInOrderAndIgnoresWhatIsLeftOver) {
  struct Case {
    const char* format;
    std::initializer_list<PhraseArg> args;
    const char* expected;
  };
  const Case cases[] = {
      {"%d手目%sは%s"_sj, {12, "７六歩"_sj, "２六歩"_sj}, "12手目７六歩は２六歩"_sj},
      {"%d手目%s"_sj, {3, "同　歩"_sj, "extra"}, "3手目同　歩"_sj},
      {"%s and %s", {"one"}, "one and "},
      {"100% %x %", {1}, "100% %x %"},
      {"", {1, "x"}, ""},
  };
  for (const Case& c : cases) {
    // The starting "<" must survive, which shows that the phrase is appended and the text not
    // replaced.
    SjString out("<");
    AppendPhrase(out, c.format, c.args);
    EXPECT_EQ(std::string(out.Text()), std::string("<") + c.expected) << c.format;
  }
}

// Values are from sente's side, and the second argument picks whose view is taken. The outer bands
// begin beyond 1100, 500 and 100 on both sides, so 100 and -100 are both verdict 3.
TEST(KansouVerdictTest, ClassifiesTheComputersViewAtTheBoundaries) {
  struct Case {
    int32_t value;
    int verdict;
  };
  const Case cases[] = {{1101, 6},           {1100, 5}, {501, 5},  {500, 4},  {101, 4},   {100, 3},
                        {-100, 3},           {-101, 2}, {-500, 2}, {-501, 1}, {-1100, 1}, {-1101, 0},
                        {kNoEngineValue, -1}};
  for (const Case& c : cases) {
    const char* word = nullptr;
    EXPECT_EQ(KansouVerdict(c.value, 0, &word), c.verdict) << c.value;
    // The marker for no value is not a score, so it has no mirrored counterpart for the other
    // side.
    if (c.value != kNoEngineValue) {
      EXPECT_EQ(KansouVerdict(-c.value, 1, nullptr), c.verdict) << c.value;
    }
    // The word is set even when there is no value, so a caller can print it without checking the
    // verdict.
    ASSERT_NE(word, nullptr);
  }
  const char* word = nullptr;
  KansouVerdict(kNoEngineValue, 1, &word);
  EXPECT_STREQ(word, "不明"_sj);
  KansouVerdict(-2000, 1, &word);
  EXPECT_STREQ(word, "勝勢"_sj);
  EXPECT_STREQ(KansouLevelName(0), "よちよち"_sj);
  EXPECT_STREQ(KansouLevelName(5), "マスター"_sj);
}

// With two moves played the result belongs to sente. The same mate, resignation or time loss is
// therefore class 0, 1 or 2 when the user is sente, and six higher when the computer is.
TEST(KansouResultClassTest, ClassifiesTheLastEntryByItsOwner) {
  struct Case {
    int kind;
    int userSide;
    int resultClass;  // the entry made at ply 3, sente to move
  };
  const Case cases[] = {
      {kSashiteTsumi, 0, 0},
      {kSashiteTsumi, 1, 6},
      {kSashiteToryo, 0, 1},
      {kSashiteToryo, 1, 7},
      {kSashiteKireMake, 0, 2},
      {kSashiteKireMake, 1, 8},
      {kSashiteSennichite, 0, 9},
      {kSashiteSennichiteGote, 1, 5},
      {kSashiteSennichiteGote, 0, 10},
      {kSashiteSennichiteSente, 0, 5},
      {kSashiteSennichiteSente, 1, 10},
      {kSashiteHansokuKachi, 0, 10},
      {kSashiteHansokuKachi, 1, 4},
      {kSashiteKachi, 0, 10},
      {kSashiteKachi, 1, 3},
      {kSashiteChudan, 1, 10},
  };
  for (const Case& c : cases) {
    Game g;
    g.Moves({"7g7f", "3c3d"});
    g.End(c.kind);
    EXPECT_EQ(KansouResultClass(g.s, c.userSide), c.resultClass) << c.kind << " " << c.userSide;
    // Classifying leaves the session standing on the result entry.
    EXPECT_EQ(g.s.current->sashite.kind, c.kind);
  }
  Game empty;
  EXPECT_EQ(KansouResultClass(empty.s, 0), kKansouNoResult);
}

// The user plays sente. The values, from sente's side, of the computer's
// moves at plies 2-16: a jump up at ply 6 that keeps rising to ply 8 (one
// swing, remarked at ply 5 where the computer had predicted the move), a jump
// down at ply 12 (remarked at ply 11, another move predicted), and a mate
// found before the search at ply 16 (the user lost for good from ply 15,
// whose predicted alternative is named).
class KansouGoldenTest : public ::testing::Test {
 protected:
  // The values of plies 4 and 6 go from 50 to 700 and those of plies 10 and 12 from 600 to -300:
  // these are the two swings. The step from 700 to 720 belongs to the first one.
  void SetUp() override {
    g.Move("7g7f", kNoEngineValue, 0);
    g.Move("3c3d", 0);
    g.Move("2g2f", kNoEngineValue, 0);
    // The predicted reply is 2f2e, the very move played next, so the remark names no alternative.
    g.Move("8c8d", 50, 2, Packed(2, 6, 2, 5));
    g.Move("2f2e", kNoEngineValue, 0);
    g.Move("8d8e", 700);
    g.Move("6i7h", kNoEngineValue, 0);
    g.Move("4a3b", 720);
    g.Move("2e2d", kNoEngineValue, 0);
    // The prediction is 3i4h, but 2h2d is played. The remark on ply 11 therefore offers the silver
    // move to 4h as the better choice.
    g.Move("2c2d", 600, 2, Packed(3, 9, 4, 8));
    g.Move("2h2d", kNoEngineValue, 0);
    g.Move("8e8f", -300);
    g.Move("8g8f", kNoEngineValue, 0);
    // The prediction 8h7g becomes the bishop move to 7g named in the last remark.
    g.Move("8b8f", -100, 2, Packed(8, 8, 7, 7));
    g.Move("2d3d", kNoEngineValue, 0);
    g.Move("2b8h+", -1000001, 4);
    g.End(kSashiteTsumi);
  }
  Game g;
};

TEST_F(KansouGoldenTest, RemarksTheSwingsAndTheLostCauseWithTheirMoves) {
  // The helper's default seed 1 is part of the expected result: another order or number of draws
  // can change the wording.
  const std::string text = g.Kansou(0, 2);
  EXPECT_EQ(text,
            "感想のレベル：初級\n\n16手までであなたが詰まれました。\n"_sj
            "5手目▲２五歩でさらにあなたの形勢が良くなったと思いました。\n"_sj
            "11手目▲同　飛よりは▲４八銀としておけばリードを保てたのではないでしょうか。\n"_sj
            "15手目▲３四飛以下は△８八角成から一気にあなたの玉が詰まれてしまいましたね。"_sj
            "▲７七角としていればまだまだだと思いましたが。\n"_sj);
  // The level line goes on the start of the record and each remark on the move it speaks of,
  // without the line break that ends it in the text.
  EXPECT_EQ(g.Comment(0), "感想のレベル：初級"_sj);
  EXPECT_EQ(g.Comment(5), "5手目▲２五歩でさらにあなたの形勢が良くなったと思いました。"_sj);
  EXPECT_EQ(g.Comment(3), "");
  EXPECT_TRUE(g.s.modified);
}

TEST_F(KansouGoldenTest, KeepsTheSessionWhereItWasAndRestartsThePicksEachTime) {
  SashiteNode* const at = g.s.kifu.SashiteAt(4);
  // Node and board are set together, as the session holds both and the check below reads both.
  // After four plies sente is to move, hence `teban` 0.
  g.s.current = at;
  g.s.kyokumen = at->to->kyokumen;
  const std::string first = g.Kansou(0, 3, 5);
  EXPECT_EQ(g.s.current, at);
  EXPECT_EQ(g.s.kyokumen.teban, 0);
  // Without a fresh count of used phrases the second run would avoid the ones picked by the first
  // and could differ.
  EXPECT_EQ(g.Kansou(0, 3, 5), first);
}

TEST(KansouTest, GamesWonByTheUsersClaimOrTheComputersGetNoCommentary) {
  for (const int kind : {kSashiteHansokuKachi, kSashiteKachi, kSashiteChudan}) {
    for (const int userSide : {0, 1}) {
      Game g;
      g.Move("7g7f", kNoEngineValue, 0);
      // The value -5000 gives the commentary something to remark on, so an empty text comes from
      // the kind of result.
      g.Move("3c3d", -5000);
      g.End(kind);
      EXPECT_EQ(g.Kansou(userSide, 3), "") << kind;
    }
  }
  // A result with no move before it gives neither text nor a level line on the start of the
  // record.
  Game unplayed;
  unplayed.End(kSashiteToryo);
  EXPECT_EQ(unplayed.Kansou(0, 3), "");
  EXPECT_EQ(unplayed.Comment(0), "");
}

// The user is gote here, so the fall from -100 to -900 is in the user's favour and is laid to the
// user's move between them, ply 4. Level 0 stops after the result sentence.
TEST(KansouTest, TimeLossOfTheComputerGetsItsSentenceAndRemarksFromLevelOne) {
  const auto play = [](Game& g) {  // the computer plays sente
    g.Move("7g7f", 0);
    g.Move("3c3d", kNoEngineValue, 0);
    g.Move("2g2f", -100);
    g.Move("8c8d", kNoEngineValue, 0);
    g.Move("2f2e", -900);
    g.Move("8d8e", kNoEngineValue, 0);
    g.End(kSashiteKireMake);
  };
  Game level0;
  play(level0);
  EXPECT_EQ(level0.Kansou(1, 0), "感想のレベル：よちよち\n\n6手までで翠嶺将棋が時間切れで負けました。\n"_sj);
  EXPECT_EQ(level0.Comment(0), "感想のレベル：よちよち"_sj);
  EXPECT_EQ(level0.Comment(4), "");
  Game level1;
  play(level1);
  const std::string text = level1.Kansou(1, 1);
  // The wording is drawn, so it is taken from the move's comment and must appear unchanged in the
  // text; just its opening is fixed.
  const std::string remark = level1.Comment(4);
  EXPECT_EQ(text, "感想のレベル：ビギナー\n\n6手までで翠嶺将棋が時間切れで負けました。\n"_sj + remark + "\n");
  EXPECT_EQ(remark.rfind("4手目△８四歩"_sj, 0), 0u) << remark;
}

// The computer is gote, so 5000 for sente is its verdict 0 and -5000 its verdict 6. The verdict is
// also the row of the resignation phrase, and without a value there is no remark.
TEST(KansouTest, TheResignationRemarkFollowsTheComputersLastVerdict) {
  struct Case {
    int32_t value;  // of the computer's last move, from sente's side
    int row;        // -1: no remark
  };
  const Case cases[] = {{kNoEngineValue, -1}, {5000, 0}, {0, 3}, {-5000, 6}};
  for (const Case& c : cases) {
    Game g;  // the user plays sente and resigns at ply 3
    g.Move("7g7f", kNoEngineValue, 0);
    g.Move("3c3d", c.value);
    g.End(kSashiteToryo);
    PhraseTable table;
    const std::string text = g.Kansou(0, 4);
    EXPECT_EQ(text.rfind("感想のレベル：上級\n\n2手までであなたが投了しました。\n"_sj, 0), 0u) << text;
    // What follows the result sentence is the remark alone, which may be any phrase of its row.
    const std::string tail = text.substr(text.find("投了しました。\n"_sj) + std::string("投了しました。\n"_sj).size());
    if (c.row < 0) {
      EXPECT_EQ(tail, "");
    } else {
      bool known = false;
      for (int i = 0; i < table.PhraseCount(c.row); ++i) known |= tail == std::string(table.Phrase(c.row, i));
      EXPECT_TRUE(known) << c.value << ": " << tail;
    }
  }
}

}  // namespace
