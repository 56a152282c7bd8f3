// The plain generator, the stored-move test and the legality filter.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/move_writer.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"

namespace {

using engine_test::BoardMove;
using engine_test::PositionFromSfen;

std::vector<EngineMove> Generate(const EnginePosition& pos) {
  std::vector<EngineMove> area(1024);
  int count = 0;
  GenAllMoves(pos, count, area);
  area.resize(static_cast<size_t>(count));
  return area;
}

// The naru values of the generated records of (from) -> (to), in order.
std::vector<int> Records(const EnginePosition& pos, int fromX, int fromY, int toX, int toY) {
  std::vector<int> naru;
  for (const EngineMove& m : Generate(pos)) {
    if (m.from_x == fromX && m.from_y == fromY && m.to_x == toX && m.to_y == toY) naru.push_back(m.naru);
  }
  return naru;
}

TEST(GenAllMoves, StartPositionHasThirtyMovesLinkedInOrder) {
  EnginePosition pos;
  InitPosition(pos);
  std::vector<EngineMove> area(1024);
  int count = 0;
  EngineMove* head = GenAllMoves(pos, count, area);
  EXPECT_EQ(count, 30);
  EXPECT_EQ(head, area.data());
  EXPECT_EQ(head->prev, nullptr);
  EXPECT_EQ(area[29].next, nullptr);
  EXPECT_EQ(area[5].next, &area[6]);
  EXPECT_EQ(area[6].prev, &area[5]);
  for (int i = 0; i < count; ++i) EXPECT_NE(area[i].from_x, 0);
  EXPECT_EQ(FilterLegalMoves(pos, head, count), head);
  EXPECT_EQ(count, 30);
}

TEST(GenAllMoves, PromotionRecordsByKind) {
  // Sente rook, silver, pawn on rank 4; lance on 1d (file 1).
  const EnginePosition pos = PositionFromSfen("4k4/9/9/R1S1P3L/9/9/9/9/K8 b - 1");
  EXPECT_EQ(Records(pos, 9, 4, 9, 3), (std::vector<int>{1}));     // rook: only the promoting record
  EXPECT_EQ(Records(pos, 7, 4, 7, 3), (std::vector<int>{1, 0}));  // silver: promoting, then not
  EXPECT_EQ(Records(pos, 5, 4, 5, 3), (std::vector<int>{1}));     // pawn: only the promoting record
  EXPECT_EQ(Records(pos, 1, 4, 1, 1), (std::vector<int>{1}));     // lance to the last rank
  EXPECT_EQ(Records(pos, 1, 4, 1, 2), (std::vector<int>{1, 0}));
  EXPECT_EQ(Records(pos, 1, 4, 1, 3), (std::vector<int>{1, 0}));
  EXPECT_EQ(Records(pos, 9, 4, 9, 5), (std::vector<int>{0}));  // rook leaving, not from the zone
}

TEST(GenAllMoves, KnightsAndDropsAvoidDeadSquares) {
  // A sente knight on 5c may only promote on rank 1; drops of pawn, lance and
  // knight keep off their last ranks and a pawn off a file with an own pawn.
  const EnginePosition pos = PositionFromSfen("k8/9/4N4/9/9/9/P8/9/K8 b NLP 1");
  EXPECT_EQ(Records(pos, 5, 3, 4, 1), (std::vector<int>{1}));
  int pawnDrops = 0, lanceDrops = 0, knightDrops = 0;
  for (const EngineMove& m : Generate(pos)) {
    if (m.from_x != 0) continue;
    const int kind = BaseKind(m.my_koma);
    EXPECT_EQ(m.my_koma, kind | kOwnerBit[0]);
    EXPECT_EQ(m.his_Number, kEmptyPiece);
    if (kind == FU) {
      ++pawnDrops;
      EXPECT_NE(m.to_y, 1);
      EXPECT_NE(m.to_x, 9);
    }
    if (kind == KY) {
      ++lanceDrops;
      EXPECT_NE(m.to_y, 1);
    }
    if (kind == KE) {
      ++knightDrops;
      EXPECT_GT(m.to_y, 2);
    }
  }
  // Pawn: 8 files of 8 ranks less 5c (the knight). Lance: 72 cells below
  // rank 1 less 5c, 9g, 9i; knight: 63 below rank 2 less the same three.
  EXPECT_EQ(pawnDrops, 63);
  EXPECT_EQ(lanceDrops, 69);
  EXPECT_EQ(knightDrops, 60);
}

TEST(GenAllMoves, KingInCheckDoesNotStepAlongTheLine) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/4r4/9/9/9/4K4/9 b - 1");
  EXPECT_TRUE(Records(pos, 5, 8, 5, 9).empty());
  EXPECT_TRUE(Records(pos, 5, 8, 5, 7).empty());
  EXPECT_EQ(Records(pos, 5, 8, 4, 9).size(), 1u);
  // Generating the king's own moves tests no attacks.
  std::vector<EngineMove> area(16);
  EXPECT_EQ(GenSquareMoves(pos, 5, 8, area), 8);
  EXPECT_EQ(GenSquareMoves(pos, 5, 4, area), 0);   // an enemy piece
  EXPECT_EQ(GenSquareMoves(pos, 5, 5, area), 0);   // empty
  EXPECT_EQ(GenSquareMoves(pos, 5, 12, area), 0);  // far off the board
}

// King steps read only the direct attackers. That never lets a king onto a
// cell that an x-ray line reaches: the piece in front that carries the line
// attacks the cell directly. Here the gote rook x-rays 5h through its pawn.
TEST(GenAllMoves, KingStepsNeverMeetAnXrayOnlyCell) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/4r4/4p4/9/3K5 b - 1");
  ASSERT_EQ(AttacksAt(pos, 5, 8).total[1], 2);
  EXPECT_TRUE(Records(pos, 6, 9, 5, 8).empty());
  EXPECT_EQ(Records(pos, 6, 9, 6, 8).size(), 1u);
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    for (const EnginePosition& p : engine_test::RandomGamePositions(
             "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", seed, 120)) {
      for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
          for (int side = 0; side < 2; ++side) {
            const AttackRecord& r = AttacksAt(p, x, y);
            EXPECT_TRUE(r.total[side] == 0 || r.direct[side] > 0) << x << y;
          }
        }
      }
    }
  }
}

TEST(FilterLegalMoves, RemovesMovesThatLeaveTheKingAttacked) {
  // The sente gold on 5g is pinned by the gote rook on 5a: it may take the
  // rook's file steps and nothing else.
  EnginePosition pos = PositionFromSfen("4r3k/9/9/9/9/9/4G4/4K4/2b6 b - 1");
  std::vector<EngineMove> area(1024);
  int count = 0;
  EngineMove* head = GenAllMoves(pos, count, area);
  EXPECT_FALSE(Records(pos, 5, 7, 4, 7).empty());  // generated ...
  head = FilterLegalMoves(pos, head, count);
  int golds = 0;
  for (const EngineMove* m = head; m; m = m->next) {
    if (m->from_x == 5 && m->from_y == 7) {
      ++golds;
      EXPECT_EQ(m->to_x, 5);  // ... but only moves along the pin line stay
    }
  }
  EXPECT_EQ(golds, 1);
  EXPECT_EQ(head->prev, nullptr);
}

TEST(FilterLegalMoves, KinglessSideHasNothingToGuard) {
  EnginePosition pos = PositionFromSfen("8k/9/9/9/9/9/9/9/r3G4 b - 1");  // mate problem: no sente king
  std::vector<EngineMove> area(64);
  int count = 0;
  EngineMove* head = FilterLegalMoves(pos, GenAllMoves(pos, count, area), count);
  EXPECT_EQ(count, 5);
  EXPECT_NE(head, nullptr);
  EngineMove pass{};
  pass.from_x = pass.to_x = kPassX;
  EXPECT_EQ(IsValidMove(pos, pass), 1);
}

TEST(GenAllMoves, FullAreaStopsCleanly) {
  const EnginePosition pos = PositionFromSfen("8l/1k7/1pp6/9/9/9/6PP1/7K1/8L b RBGSNLPrbgsnlp 1");
  std::vector<EngineMove> area(1024);
  int all = 0;
  GenAllMoves(pos, all, area);
  ASSERT_GT(all, 100);
  std::vector<EngineMove> small(101);
  const EngineMove guard = small[100];
  int count = 0;
  EngineMove* head = GenAllMoves(pos, count, std::span(small).first(100));
  EXPECT_EQ(count, 100);
  EXPECT_EQ(head, small.data());
  EXPECT_EQ(small[99].next, nullptr);
  EXPECT_EQ(std::memcmp(&small[100], &guard, sizeof guard), 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(std::memcmp(&small[i].from_x, &area[i].from_x, 8), 0) << i;
  EXPECT_EQ(GenAllMoves(pos, count, {}), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(IsValidMove, StoredMoves) {
  // Sente: king 5i, gold 5h pinned by the gote rook on 5a; gold in hand.
  const EnginePosition pos = PositionFromSfen("4r3k/9/9/9/9/9/9/4G4/4K4 b Gp 1");
  const uint8_t gold = KI | kOwnerBit[0];
  struct Case {
    EngineMove move;
    int valid;
    const char* why;
  } cases[] = {
      {BoardMove(5, 8, 4, 7, gold, 0), 1, "a pinned piece's move: pins play no part"},
      {BoardMove(5, 8, 5, 7, gold, 0), 1, "a plain step"},
      {BoardMove(5, 8, 5, 7, KI | kOwnerBit[1], 0), 0, "code differs"},
      {BoardMove(5, 8, 5, 6, gold, 0), 0, "the gold does not reach"},
      {BoardMove(5, 9, 5, 8, OU | kOwnerBit[0], 0), 0, "own piece on the target"},
      {BoardMove(5, 9, 4, 9, OU | kOwnerBit[0], 0), 1, "a free king step"},
      {BoardMove(5, 9, 6, 9, OU | kOwnerBit[0], 0), 1, "another"},
      {BoardMove(0, 0, 5, 5, gold, 0), 1, "a drop"},
      {BoardMove(0, 0, 5, 5, KI | kOwnerBit[1], 0), 0, "a drop of the other side's hand"},
      {BoardMove(0, 0, 5, 5, FU | kOwnerBit[0], 0), 0, "nothing of that kind in hand"},
      {BoardMove(0, 0, 5, 8, gold, 0), 0, "a drop onto a piece"},
      {BoardMove(0, 0, 12, 5, gold, 0), 0, "a drop off the board"},
      {BoardMove(15, 15, 5, 5, gold, 0), 0, "a square off the board"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidMove(pos, c.move), c.valid) << c.why;
}

TEST(IsValidMove, PassOnlyOutOfCheck) {
  EngineMove pass{};
  pass.from_x = pass.to_x = kPassX;
  EXPECT_EQ(IsValidMove(PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b - 1"), pass), 1);
  EXPECT_EQ(IsValidMove(PositionFromSfen("4k4/9/9/9/4r4/9/9/9/4K4 b - 1"), pass), 0);
}

TEST(IsValidMove, KingStepOntoAnAttackedCellIsRefused) {
  // The king in check from the rook on its file: the cell behind it on the
  // file is covered by the rook, so the step is refused before anyone makes it.
  const EnginePosition pos = PositionFromSfen("4k4/9/9/4r4/9/9/9/4K4/9 b - 1");
  EXPECT_EQ(IsValidMove(pos, BoardMove(5, 8, 5, 9, OU | kOwnerBit[0], 0)), 0);
  EXPECT_EQ(IsValidMove(pos, BoardMove(5, 8, 4, 8, OU | kOwnerBit[0], 0)), 1);
}

}  // namespace
