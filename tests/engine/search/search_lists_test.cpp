// The root move list, the stage lists with their back-and-forth and tried
// filters, reductions by list position, and the list edits of the solvers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/mate/back_and_forth.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/checks.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_records.h"
#include "engine/search/scored_list.h"
#include "engine/search/search_lists.h"
#include "engine/search/time_allocation.h"
#include "tests/engine/application_rules.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"
#include "tools/devkit/sfen.h"

namespace {

using engine_test::PositionFromSfen;

std::set<std::string> UsiSet(const EnginePosition& pos, const EngineMove* head) {
  std::set<std::string> moves;
  for (const EngineMove* m = head; m; m = m->next) moves.insert(devkit::FormatUsiMove(engine_test::SashiteOf(pos, *m)));
  return moves;
}

std::set<std::string> LegalByTheRules(const EnginePosition& pos) {
  const Kyokumen k = engine_test::KyokumenOf(pos);
  Sashite moves[kSashiteListCapacity];
  const int n = devkit::LegalMoves(k, moves);
  std::set<std::string> out;
  for (int i = 0; i < n; ++i) out.insert(devkit::FormatUsiMove(moves[i]));
  return out;
}

const char* const kRootPositions[] = {
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
    // Checks answered by interpositions on squares the side does not attack.
    "8k/9/9/9/4b4/9/9/P8/KN7 b GS 1",
    "4k4/9/9/9/9/9/9/8P/r7K b G 1",
    "4k4/9/9/9/4r4/9/9/9/4K4 b P 1",
    // A pawn drop that would mate stays out of the list.
    "7lk/7n1/8G/9/9/9/9/9/4K4 b P 1",
};

void ExpectRootListSound(EnginePosition& pos) {
  std::array<EngineMove, 1000> area;
  int count = 0;
  const EngineMove* head = MakeRootMoves(pos, count, area, nullptr, nullptr, 2);
  const std::set<std::string> root = UsiSet(pos, head);
  const std::set<std::string> legal = LegalByTheRules(pos);
  const std::string sfen = devkit::ToSfen(engine_test::KyokumenOf(pos));
  ASSERT_EQ(static_cast<int>(root.size()), count) << sfen;
  for (const std::string& m : root) ASSERT_TRUE(legal.count(m)) << sfen << " " << m;
  if (KingInCheck(pos, pos.teban)) {
    ASSERT_EQ(root, legal) << sfen;
  }
}

TEST(RootMoves, OnlyLegalMovesAndEveryEvasion) {
  SetTimeLimit(0);  // no mate tests: every legal evasion stays
  for (const char* sfen : kRootPositions) {
    EnginePosition pos = PositionFromSfen(sfen);
    ExpectRootListSound(pos);
  }
  int checks = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    for (EnginePosition pos : engine_test::RandomGamePositions("4k4/9/9/9/9/9/9/9/4K4 b RBGSNLPrbgsnlp 1", seed, 40)) {
      ExpectRootListSound(pos);
      checks += KingInCheck(pos, pos.teban);
    }
  }
  EXPECT_GT(checks, 5);
}

TEST(RootMoves, InterpositionOnAnUnattackedSquare) {
  SetTimeLimit(0);
  // The bishop on 5e checks the boxed-in king on 9i; nothing of sente's
  // covers 6f, where only the gold drop answers.
  EnginePosition pos = PositionFromSfen("8k/9/9/9/4b4/9/9/P8/KN7 b G 1");
  std::array<EngineMove, 1000> area;
  int count = 0;
  EXPECT_EQ(UsiSet(pos, MakeRootMoves(pos, count, area, nullptr, nullptr, 5)),
            (std::set<std::string>{"G*8h", "G*7g", "G*6f", "8i7g"}));
}

// Positions in check where every evasion loses to a mate: the root keeps
// those evasions that allow no mate in one, and marks the root lost.
TEST(RootMoves, WhenEveryEvasionIsMated) {
  ASSERT_EQ(KTsumeAlloc(4096), 1);
  SetTimeLimit(100);  // mate tests of at most 50 ms each
  int lost = 0;
  for (uint32_t seed = 1; seed <= 12 && lost < 3; ++seed) {
    for (EnginePosition pos : engine_test::RandomGamePositions("4k4/9/9/9/9/9/9/9/4K4 b RBGSNLPrbgsnlp 1", seed, 30)) {
      if (!KingInCheck(pos, pos.teban)) continue;
      RootLost = false;
      std::array<EngineMove, 1000> area;
      int count = 0;
      const EngineMove* head = MakeRootMoves(pos, count, area, nullptr, nullptr, 5);
      if (!RootLost) continue;
      ++lost;
      const std::string sfen = devkit::ToSfen(engine_test::KyokumenOf(pos));
      for (const EngineMove* m = head; m; m = m->next) {
        EnginePosition after = pos;
        MakeMove(after, *m, false);
        EXPECT_FALSE(engine_test::HasMateInOneByTheRules(after)) << sfen;
      }
    }
  }
  SetTimeLimit(0);
  FreeKTsumeTable();
  EXPECT_GT(lost, 0);
}

// Moves of a side given as USI text on the position.
EngineMove MoveOf(EnginePosition& pos, const char* usi) {
  for (const EngineMove& m : engine_test::LegalMoves(pos)) {
    if (devkit::FormatUsiMove(engine_test::SashiteOf(pos, m)) == usi) return m;
  }
  ADD_FAILURE() << usi;
  return {};
}

TEST(BackAndForth, ARookMovingStraightBack) {
  // Sente moved its rook 2h2f; gote answered with a quiet rook move, or
  // with a pawn push. Going back 2f2h is skipped only after the rook move.
  EnginePosition start = PositionFromSfen("4k2r1/9/9/9/9/9/9/7R1/4K4 b P 1");
  const EngineMove own = MoveOf(start, "2h2f");
  MakeMove(start, own, false);
  const EngineMove rookAnswer = MoveOf(start, "2a3a");
  MakeMove(start, rookAnswer, false);
  const EngineMove back = MoveOf(start, "2f2h");
  EXPECT_TRUE(UndoesTheExchange(back, rookAnswer, own, true));
  EXPECT_FALSE(UndoesTheExchange(back, rookAnswer, own, false));  // the rule starts at ply 2
  UnmakeMove(start, rookAnswer, false);

  EnginePosition pawns = PositionFromSfen("4k2r1/4p4/9/9/9/9/9/7R1/4K4 b P 1");
  const EngineMove own2 = MoveOf(pawns, "2h2f");
  MakeMove(pawns, own2, false);
  const EngineMove push = MoveOf(pawns, "5b5c");
  MakeMove(pawns, push, false);
  EXPECT_FALSE(UndoesTheExchange(MoveOf(pawns, "2f2h"), push, own2, true));
}

TEST(BackAndForth, RootFilterNeedsBothMoves) {
  EnginePosition pos = PositionFromSfen("4k2r1/9/9/9/9/9/9/7R1/4K4 b - 1");
  const EngineMove own = MoveOf(pos, "2h2f");
  MakeMove(pos, own, false);
  const EngineMove answer = MoveOf(pos, "2a3a");
  MakeMove(pos, answer, false);
  std::array<EngineMove, 1000> area;
  int count = 0;
  EngineMove* head = GenAllMoves(pos, count, area);
  const int all = count;
  head = FilterRootMoves(head, count, &answer, nullptr);
  EXPECT_EQ(count, all);
  head = FilterRootMoves(head, count, &answer, &own);
  EXPECT_EQ(count, all - 1);
  EXPECT_FALSE(UsiSet(pos, head).count("2f2h"));
}

TEST(StageMoves, TriedMovesAndPassesAreKeptApart) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b G 1");
  std::array<EngineMove, 600> moves;
  int count = 0;
  GenAllMoves(pos, count, moves);
  moves[count] = EngineMove{};
  moves[count].from_x = moves[count].to_x = kPassX;
  const std::vector<PackedMove> tried{PackMove(moves[0]), PackMove(moves[2])};
  std::array<ScoredMove, 600> entries;
  ScoredMove* tail = nullptr;
  EngineMove none{};
  none.from_x = none.to_x = kPassX;
  const int appended = AppendStageMoves(entries, tail, std::span(moves).first(count + 1), 5, tried, none, none, 3);
  EXPECT_EQ(appended, count + 1 - 2);
  EXPECT_EQ(tail, &entries[appended - 1]);
  EXPECT_EQ(entries[0].move, &moves[1]);
  EXPECT_TRUE(IsPass(*tail->move));
  EXPECT_EQ(entries[0].category, 5);
}

TEST(StageMoves, ReductionByPlaceInTheList) {
  std::array<EngineMove, 40> moves{};
  std::array<ScoredMove, 40> entries;
  ScoredMove* head = MakeListNodesFromArray(entries, std::span(moves).first(30), 5);
  ReduceByMoveIndex(head, 3, 0);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(entries[i].extension, i < 4 ? 0 : i < 25 ? -1 : -2) << i;
  // With a good recapture on the board weak moves lose one more, while the
  // current threshold can still be reached.
  head = MakeListNodesFromArray(entries, std::span(moves).first(30), 5);
  entries[5].score = 600;
  ReduceByMoveIndex(head, 3, 150);
  EXPECT_EQ(entries[0].extension, -1);
  EXPECT_EQ(entries[5].extension, -1);
  EXPECT_EQ(entries[6].extension, -2);
  EXPECT_EQ(entries[26].extension, -2);  // past the last real threshold
}

TEST(SearchLists, RemoveDuplicateDropsKeepsBoardMovesAndOtherSquares) {
  // Checks with a gold and a silver in hand: drops to one square come once per kind.
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b GS 1");
  std::array<EngineMove, 600> area;
  int count = 0;
  EngineMove* head = GenOute(pos, count, area);
  ASSERT_NE(head, nullptr);
  EngineMove* drop = head;
  while (drop && !IsDrop(*drop)) drop = drop->next;
  ASSERT_NE(drop, nullptr);
  const int before = count;
  int sameSquareLater = 0;
  for (EngineMove* m = drop->next; m; m = m->next)
    sameSquareLater += IsDrop(*m) && m->to_x == drop->to_x && m->to_y == drop->to_y;
  ASSERT_GT(sameSquareLater, 0);
  RemoveDuplicateDrops(drop, count);
  EXPECT_EQ(count, before - sameSquareLater);
  int listed = 0;
  for (EngineMove* m = head; m; m = m->next, ++listed) {
    const bool sameSquare = m->to_x == drop->to_x && m->to_y == drop->to_y;
    EXPECT_TRUE(m == drop || !IsDrop(*m) || !sameSquare);
  }
  EXPECT_EQ(listed, count);
}

}  // namespace
