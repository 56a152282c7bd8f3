// The score table: its rows and totals per course, and the column sort.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "platform/sj_literal.h"
#include "view/score_table_dlg.h"

namespace {

// Reads one column in the order the rows stand now, so a test can tell how a sort left them. The
// column must exist in every row, since row[column] is not range-checked.
std::vector<std::string> Column(const CScoreTableDlg& table, int column) {
  std::vector<std::string> cells;
  for (const auto& row : table.Rows()) cells.push_back(row[column]);
  return cells;
}

// Both ends are included and the direction follows from which is larger: Numbers(1, 3) gives 1, 2,
// 3 and Numbers(3, 1) gives 3, 2, 1.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> numbers;
  for (int n = first; first <= last ? n <= last : n >= last; n += first <= last ? 1 : -1) {
    numbers.push_back(std::to_string(n));
  }
  return numbers;
}

TEST(ScoreCompareTest, TheFourCompareKinds) {
  struct Case {
    ScoreCompare kind;
    const char *a, *b;
    int sign;
  };
  // Cells are compared as the text they display, read according to the kind: "9" is below "10" as
  // an integer though not as text. For kPositiveInteger, dashes and 0 are equal and rank above a
  // set value such as 45.
  const Case cases[] = {
      {ScoreCompare::kInteger, "9", "10", -1},
      {ScoreCompare::kInteger, "12abc", "12", 0},
      {ScoreCompare::kText, "b", "a", 1},
      {ScoreCompare::kText, "二段"_sj, "二段"_sj, 0},
      {ScoreCompare::kPositiveInteger, "---", " 45", 1},
      {ScoreCompare::kPositiveInteger, "  0", "---", 0},
      {ScoreCompare::kPositiveInteger, " 12", " 45", -1},
      {ScoreCompare::kReal, "0.500(  1/  2)", "0.500(  2/  4)", 0},
      {ScoreCompare::kReal, "0.333", "0.334", -1},
      {ScoreCompare::kReal, "-----", "0.000", 0},
  };
  for (const Case& c : cases) {
    const int got = CompareScoreCells(c.kind, c.a, c.b);
    // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before the check.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " " << c.b;
  }
}

TEST(ScoreTableDlgTest, AGradedDojoWithoutGamesShowsDashesAndARateOfNothing) {
  AkgDojoRecord record;
  CScoreTableDlg table;
  table.kind = 3;
  table.akgRecord = &record;
  table.OnInitDialog();
  EXPECT_EQ(Sj(table.windowTitle()), "激辛道場通算成績"_sj);
  const auto rows = table.Rows();
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "７級"_sj, "0", "0", "0", "-----"}));
  EXPECT_EQ(rows[13][1], "七段"_sj);
  for (const auto& row : rows) EXPECT_EQ(row[5], "-----");
  // With no games the rows show dashes, while the totals line still prints a rate of 0.000.
  EXPECT_EQ(TextOf(table, 1065), "激辛道場：      0戦中       0勝       0敗  勝率 0.000"_sj);
}

TEST(ScoreTableDlgTest, AGradedDojosRowsAndTotals) {
  AkgDojoRecord record;
  record.rows[0][2][0] = 3;  // ５級: 3 wins, 1 loss, 2 other ends
  record.rows[0][2][1] = 1;
  record.rows[0][2][2] = 2;
  record.rows[0][7][1] = 2;
  CScoreTableDlg table;
  table.kind = 1;
  table.akgRecord = &record;
  table.OnInitDialog();
  // A row's games are wins plus losses, 3 + 1 = 4, and the rate is 3 / 4; the two other ends enter
  // neither.
  EXPECT_EQ(table.Rows()[2], (std::vector<std::string>{"3", "５級"_sj, "4", "3", "1", "0.750"}));
  EXPECT_EQ(table.Rows()[7][5], "0.000");
  // The totals add rows 2 and 7: 4 + 2 = 6 games and 1 + 2 = 3 losses.
  EXPECT_EQ(TextOf(table, 1065), "甘口道場：      6戦中       3勝       3敗  勝率 0.500"_sj);
}

class JosekiScoreTableTest : public testing::Test {
 protected:
  void SetUp() override {
    record_.strategy = 0;
    record_.timeMode = 0;
    record_.lastSide[0][0] = 1;
    for (int p = 0; p < kJosekiLessonCount; ++p) record_.lessons.titles.push_back("矢倉"_sj + std::to_string(p));
    table_.kind = 4;
    table_.josekiRecord = &record_;
  }
  // The fixed 1 is the side SetUp puts in lastSide[0][0]; results stored under another side would
  // not be shown. In the five numbers, [0] is wins, [1] losses, [3] the fewest moves and [4] the
  // best time.
  int* Result(int lesson, int level) { return record_.results[0][0][lesson][1][level]; }

  JosekiDojoRecord record_;
  CScoreTableDlg table_;
};

TEST_F(JosekiScoreTableTest, RowsPerLessonAndLevelWithDashesForBestsNotYetSet) {
  int* won = Result(2, 1);
  won[0] = 1;
  won[1] = 1;
  won[3] = 45;
  won[4] = 300;
  Result(2, 0)[1] = 3;  // lost three, never won: the bests stay 0
  table_.OnInitDialog();
  EXPECT_EQ(Sj(table_.windowTitle()), "矢倉道場成績【相居飛車:時間無制限:後手】"_sj);
  const auto rows = table_.Rows();
  ASSERT_EQ(rows.size(), 48u);
  // Three levels per lesson put lesson 2, level 1 in row 2 * 3 + 1 = 7, numbered 8.
  EXPECT_EQ(rows[7], (std::vector<std::string>{"8", "矢倉2:中級"_sj, "0.500(  1/  2)", " 45", "300"}));
  EXPECT_EQ(rows[6], (std::vector<std::string>{"7", "矢倉2:初級"_sj, "0.000(  0/  3)", "---", "---"}));
  EXPECT_EQ(TextOf(table_, 1065), "道場成績：      5戦中       1勝       4敗  勝率 0.200"_sj);
}

TEST_F(JosekiScoreTableTest, TheTimedCourseHasNoTimeColumnAndTimedLevelNames) {
  record_.timeMode = 1;
  table_.OnInitDialog();
  EXPECT_EQ(table_.Rows()[2].size(), 4u);
  EXPECT_EQ(table_.Rows()[2][1], "矢倉0:10秒"_sj);
  // SetUp gave a side to the untimed course only, so the timed one falls back to 先手.
  EXPECT_EQ(Sj(table_.windowTitle()), "矢倉道場成績【相居飛車:時間制限:先手】"_sj);
}

TEST_F(JosekiScoreTableTest, AnAscendingFewestMovesSortPutsTheDashesLast) {
  Result(0, 0)[3] = 60;
  Result(5, 2)[3] = 31;
  Result(9, 1)[3] = 45;
  table_.OnInitDialog();
  table_.OnColumnclickList(3);  // unsorted: descending first
  EXPECT_EQ(Column(table_, 3)[0], "---");
  table_.OnColumnclickList(3);
  const auto moves = Column(table_, 3);
  EXPECT_EQ((std::vector<std::string>(moves.begin(), moves.begin() + 4)),
            (std::vector<std::string>{" 31", " 45", " 60", "---"}));
  // The other 45 of the 48 rows have no best.
  for (std::size_t i = 3; i < moves.size(); ++i) EXPECT_EQ(moves[i], "---");
}

TEST_F(JosekiScoreTableTest, EqualRatesKeepTheUpperRowFirst) {
  // The rows are numbered 4, 15 and 23 (lesson * 3 + level + 1), with rates 1/2, 2/4 and 3/3.
  for (auto [lesson, level, wins, games] : {std::tuple{1, 0, 1, 2}, {4, 2, 2, 4}, {7, 1, 3, 3}}) {
    Result(lesson, level)[0] = wins;
    Result(lesson, level)[1] = games - wins;
  }
  table_.OnInitDialog();
  table_.OnColumnclickList(2);  // descending: 1.000, then the two 0.500 in their order
  const auto numbers = Column(table_, 0);
  EXPECT_EQ((std::vector<std::string>(numbers.begin(), numbers.begin() + 3)),
            (std::vector<std::string>{"23", "4", "15"}));
}

TEST_F(JosekiScoreTableTest, TheNumberHeaderSortsDescendingThenBack) {
  table_.OnInitDialog();
  table_.OnColumnclickList(0);
  EXPECT_EQ(Column(table_, 0), Numbers(48, 1));
  table_.OnColumnclickList(0);
  EXPECT_EQ(Column(table_, 0), Numbers(1, 48));
}

TEST_F(JosekiScoreTableTest, AColumnOfEqualCellsIsLeftAlone) {
  table_.OnInitDialog();
  const auto before = table_.Rows();
  // A first click sorts descending, but equal cells must not turn the rows upside down.
  table_.OnColumnclickList(2);  // every rate 0.000
  EXPECT_EQ(table_.Rows(), before);
}

}  // namespace
