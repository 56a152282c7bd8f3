/*
 * Builds game records from USI moves, paginates them and compares print items, diagram places and
 * drawn entries with lists written by hand. A page is a list of steps over the record tree, and
 * the tests read it as raw items, through PlayPrintPage, which turns the items into placed text
 * and diagrams, or by walking the tree themselves. In the items a move carries the index of the
 * candidate to follow, and a back step the number of plies to undo.
 */
#include "app/kifu_print_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/kifu_print_page.h"
#include "app/print_hand_text.h"
#include "platform/sj_literal.h"
#include "record/kifu.h"
#include "record/kyokumen.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

using K = PrintItemKind;

// Plays the USI moves below the main-line position at the ply.
void Play(Kifu& kifu, int ply, std::initializer_list<const char*> moves, MergePolicy policy = nullptr) {
  // Each pass looks the ply up afresh and so has to find the move added just before, on a side
  // line too: in the merge test 7g7f can be played a second time only because SashiteAt(2) then
  // lies on the line that began with 2g2f. A failed ASSERT ends this helper alone, not the test
  // that called it.
  for (const char* usi : moves) {
    Sashite s;
    ASSERT_TRUE(devkit::ParseUsiMove(kifu.SashiteAt(ply)->to->kyokumen, usi, s)) << usi;
    ASSERT_NE(kifu.AddSashite(ply++, s, 0, nullptr, -1, policy), nullptr) << usi;
  }
}

// Rook moves to and fro: n moves without a branch.
void PlayShuffle(Kifu& kifu, int n) {
  // These four moves restore the position they began from, so a long run repeats positions, and
  // the tests count on the null policy keeping each repeat a node of its own. Thirty moves end two
  // steps into the cycle, with 8b7b.
  const char* cycle[] = {"2h3h", "8b7b", "3h2h", "7b8b"};
  for (int i = 0; i < n; ++i) Play(kifu, i, {cycle[i % 4]});
}

std::vector<PrintItem> MoveRun(int n) { return std::vector<PrintItem>(n, {K::kMove, 0}); }

std::vector<PrintItem> Join(std::initializer_list<std::vector<PrintItem>> parts) {
  std::vector<PrintItem> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Puts each place into one readable string: "2@1/2 ply 30" is diagram 2 in the second column of
// page 1, showing the position after 30 moves.
std::vector<std::string> Places(const KifuPrintLayout& layout) {
  std::vector<std::string> places;
  for (const PrintDiagramPlace& d : layout.Diagrams()) {
    places.push_back(std::to_string(d.number) + "@" + std::to_string(d.page) + "/" + std::to_string(d.column) +
                     " ply " + std::to_string(d.ply));
  }
  return places;
}

TEST(KifuPrintLayout, ARecordWithoutMovesIsOnePageWithTheFirstDiagram) {
  Kifu kifu;
  KifuPrintLayout layout;
  EXPECT_EQ(layout.Paginate(kifu, 60), 1);
  EXPECT_EQ(layout.Pages()[0].items, (std::vector<PrintItem>{{K::kDiagram, 1}}));
  EXPECT_EQ(Places(layout), (std::vector<std::string>{"1@1/1 ply 0"}));
}

TEST(KifuPrintLayout, ALineWithoutBranchesIsItsMovesBetweenTwoDiagrams) {
  Kifu kifu;
  PlayShuffle(kifu, 30);
  KifuPrintLayout layout;
  ASSERT_EQ(layout.Paginate(kifu, 64), 1);
  const PrintPage& page = layout.Pages()[0];
  // The back step of 30 undoes the whole line, so the items end at the position they started from.
  EXPECT_EQ(page.items, Join({{{K::kDiagram, 1}, {K::kHeading, 1}},
                              MoveRun(30),
                              {{K::kReference, 2}, {K::kDiagram, 2}, {K::kBack, 30}}}));

  // Drawn: the heading under diagram 1, fifteen lines of move pairs, diagram 2.
  const std::vector<PrintPageEntry> entries = PlayPrintPage(page);
  // One diagram, one heading, 30 moves and the last diagram make 33. The reference has no entry of
  // its own but is appended to the text of the move before it, and the back step draws nothing.
  ASSERT_EQ(entries.size(), 33u);
  EXPECT_EQ(entries[1].kind, PrintPageEntry::Kind::kHeading);
  EXPECT_EQ(entries[1].line, kDiagramLines);
  EXPECT_EQ(entries[1].text, "【図1】より…"_sj);
  for (int ply = 1; ply <= 30; ++ply) {
    const PrintPageEntry& move = entries[1 + ply];
    EXPECT_EQ(move.number, ply);
    // Two moves share a line: plies 1 and 2 both give (ply + 1) / 2 = 1, the line after the
    // heading, and plies 29 and 30 give 15.
    EXPECT_EQ(move.line, kDiagramLines + (ply + 1) / 2) << ply;
    EXPECT_EQ(move.rightHalf, ply % 2 == 0) << ply;
  }
  EXPECT_EQ(entries[2].text, "▲３八飛"_sj);
  EXPECT_EQ(entries[31].text, "△７二飛【図2】"_sj);
  EXPECT_EQ(entries[32].kind, PrintPageEntry::Kind::kDiagram);
  EXPECT_EQ(entries[32].line, kDiagramLines + 16);
  EXPECT_EQ(entries[32].position->tesuu, 30);
}

TEST(KifuPrintLayout, DiagramsThatDoNotFitStartTheNextColumnAndEveryThirdAPage) {
  struct Case {
    int lines;
    int pages;
    std::vector<std::string> places;
  };
  // The figures agree with a diagram of 24 lines: 24 + 1 heading + 15 pairs + 24 = 64 just fits
  // one column, and 63 pushes the second diagram over. The least height is 24 + 1 + 1 = 26; at 25
  // the result is 0 pages and no places.
  const Case cases[] = {
      {64, 1, {"1@1/1 ply 0", "2@1/1 ply 30"}},
      {63, 1, {"1@1/1 ply 0", "2@1/2 ply 30"}},
      // Column 1 holds the diagram and the first move pair, column 2 the
      // other moves, column 3 (page 2) the last diagram.
      {26, 2, {"1@1/1 ply 0", "2@2/1 ply 30"}},
      {25, 0, {}},
  };
  for (const Case& c : cases) {
    Kifu kifu;
    PlayShuffle(kifu, 30);
    KifuPrintLayout layout;
    EXPECT_EQ(layout.Paginate(kifu, c.lines), c.pages) << c.lines;
    EXPECT_EQ(Places(layout), c.places) << c.lines;
  }
  Kifu kifu;
  PlayShuffle(kifu, 30);
  KifuPrintLayout layout;
  layout.Paginate(kifu, 26);
  const std::vector<PrintItem>& first = layout.Pages()[0].items;
  EXPECT_EQ(first[4], (PrintItem{K::kRightColumn, 0}));
  // The second page starts with all 30 moves already played, so its first item can draw diagram 2
  // at once.
  EXPECT_EQ(layout.Pages()[1].startPath.back()->tesuu, 30);
  EXPECT_EQ(layout.Pages()[1].items.front(), (PrintItem{K::kDiagram, 2}));
}

TEST(KifuPrintLayout, EveryBranchStartsFromTheDiagramOfItsBranchPoint) {
  Kifu kifu;
  Play(kifu, 0, {"7g7f", "3c3d", "2g2f"});
  Play(kifu, 1, {"8c8d"});
  KifuPrintLayout layout;
  ASSERT_EQ(layout.Paginate(kifu, 200), 1);
  // Diagram 2 marks the branch point at ply 1. The main line ends at ply 3, so a back step of 2
  // returns there and heading 2 opens the second candidate, index 1. After it one back step
  // returns to the branch point and another to the start.
  EXPECT_EQ(layout.Pages()[0].items, (std::vector<PrintItem>{
                                         {K::kDiagram, 1},
                                         {K::kHeading, 1},
                                         {K::kMove, 0},  // ▲７六歩
                                         {K::kReference, 2},
                                         {K::kDiagram, 2},
                                         {K::kHeading, 2},
                                         {K::kMove, 0},
                                         {K::kMove, 0},  // △３四歩 ▲２六歩
                                         {K::kReference, 3},
                                         {K::kDiagram, 3},
                                         {K::kBack, 2},
                                         {K::kHeading, 2},
                                         {K::kMove, 1},  // △８四歩
                                         {K::kReference, 4},
                                         {K::kDiagram, 4},
                                         {K::kBack, 1},
                                         {K::kBack, 1},
                                     }));
  const std::vector<PrintPageEntry> entries = PlayPrintPage(layout.Pages()[0]);
  EXPECT_EQ(entries.back().kind, PrintPageEntry::Kind::kDiagram);
  EXPECT_EQ(entries.back().position->tesuu, 2);
  // The second-player move after the heading of an odd ply stands on the
  // heading's next line.
  EXPECT_EQ(entries[entries.size() - 2].text, "△８四歩【図4】"_sj);
  EXPECT_EQ(entries[entries.size() - 2].line, entries[entries.size() - 3].line + 1);
  // Paginate must not leave marks behind in the record; the loop checks the main-line positions
  // that have a next move.
  for (KyokumenNode* p = kifu.StartKyokumen(); p->NextCount() > 0; p = p->Next(0)->to) EXPECT_EQ(p->mark, 0);
}

TEST(KifuPrintLayout, LinesThatMeetAPrintedPositionReferToItsDiagram) {
  Kifu kifu;
  Play(kifu, 0, {"7g7f", "3c3d", "2g2f", "8c8d"});
  // The same three moves in another order reach the position of ply 3, and with this policy the
  // last one leads to the existing node, so its line ends in a reference to diagram 2.
  Play(kifu, 0, {"2g2f", "3c3d", "7g7f"}, MergeFirstCandidate);
  KifuPrintLayout layout;
  ASSERT_EQ(layout.Paginate(kifu, 200), 1);
  EXPECT_EQ(layout.Pages()[0].items, (std::vector<PrintItem>{
                                         {K::kDiagram, 1},
                                         {K::kHeading, 1},
                                         {K::kMove, 0},
                                         {K::kMove, 0},
                                         {K::kMove, 0},  // the merge point: a diagram, and its line goes on
                                         {K::kReference, 2},
                                         {K::kDiagram, 2},
                                         {K::kHeading, 2},
                                         {K::kMove, 0},
                                         {K::kReference, 3},
                                         {K::kDiagram, 3},
                                         {K::kBack, 4},
                                         {K::kHeading, 1},
                                         {K::kMove, 1},
                                         {K::kMove, 0},
                                         {K::kMove, 0},
                                         {K::kReference, 2},
                                         {K::kBack, 3},
                                     }));
  EXPECT_EQ(layout.Diagrams().size(), 3u);
  const std::vector<PrintPageEntry> entries = PlayPrintPage(layout.Pages()[0]);
  EXPECT_EQ(entries.back().text, "▲７六歩【図2】"_sj);
}

TEST(KifuPrintLayout, EachPageBeginsWhereThePreviousEndedAndTheWalkReturnsToTheStart) {
  // A branch at every ply: the branch points nest 2,000 deep.
  Kifu kifu;
  PlayShuffle(kifu, 2000);
  for (int ply = 0; ply < 2000; ++ply) {
    KyokumenNode* position = kifu.SashiteAt(ply)->to;
    Sashite side;
    ASSERT_TRUE(devkit::ParseUsiMove(position->kyokumen, ply % 2 == 0 ? "1g1f" : "1c1d", side));
    // Adding on the node itself must leave the line that SashiteAt follows unchanged, since the
    // next pass looks up the shuffle again. The pawn moves stay playable at each ply because the
    // shuffle moves just the rooks.
    position->AddSashite(side, 0, nullptr, -1, &kifu.Table(), nullptr, false);
  }
  KifuPrintLayout layout;
  ASSERT_GT(layout.Paginate(kifu, 76), 1);
  EXPECT_EQ(layout.Diagrams().size(), 2000u + 2000 + 1);  // branch points (the start too), side ends, the end
  std::vector<KyokumenNode*> path{kifu.StartKyokumen()};
  for (const PrintPage& page : layout.Pages()) {
    // The start path lets a page be drawn without the pages before it, so it has to equal the path
    // that replaying those pages has built.
    ASSERT_EQ(page.startPath, path);
    for (const PrintItem& item : page.items) {
      if (item.kind == K::kMove) path.push_back(path.back()->Next(item.value)->to);
      if (item.kind == K::kBack) {
        // Strictly less, because the start position itself must stay on the path.
        ASSERT_LT(static_cast<std::size_t>(item.value), path.size());
        path.resize(path.size() - static_cast<std::size_t>(item.value));
      }
    }
  }
  EXPECT_EQ(path.size(), 1u);
}

TEST(PrintHandText, CountsInKanjiFromRookDownToPawn) {
  // Counts of 0 and 1 give no text: a single piece is written by its name alone, as the rook and
  // bishop are below.
  const std::pair<int, const char*> counts[] = {{0, ""},      {1, ""},       {2, "二"_sj},
                                                {9, "九"_sj}, {10, "十"_sj}, {18, "十八"_sj}};
  for (const auto& [count, text] : counts) EXPECT_EQ(HandCountKanji(count), text) << count;

  Kyokumen board;
  std::string error;
  ASSERT_TRUE(devkit::ParseSfen("4k4/9/9/9/9/9/9/9/4K4 b RB2G4S18Prb2g2n4l 1", board, &error)) << error;
  board.teaiwari = teaiwari::kHirate;
  EXPECT_EQ(PrintHandText(board, 0), "▲先手　飛角金二銀四歩十八"_sj);
  EXPECT_EQ(PrintHandText(board, 1), "△後手　飛角金二桂二香四"_sj);
  board.teaiwari = teaiwari::kSonota;
  // Six bytes are three characters of two bytes each in Shift-JIS: the triangle and the name of
  // the side, which depends on teaiwari.
  EXPECT_EQ(PrintHandText(board, 0).substr(0, 6), "▲下手"_sj);
  EXPECT_EQ(PrintHandText(board, 1), "△上手　飛角金二桂二香四"_sj);
  board.teaiwari = teaiwari::kTsumeShogi;
  EXPECT_EQ(PrintHandText(board, 1).substr(0, 6), "△後手"_sj);
}

}  // namespace
