// Make and unmake checked against full rebuilds at every node of perft walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/position/attack_change.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/move_writer.h"
#include "engine/position/position_key.h"
#include "tests/engine/engine_test_util.h"
#include "tools/engine_perft.h"

namespace {

using engine_test::PositionFromSfen;
using engine_test::Rebuilt;
using engine_test::SamePosition;

struct WalkCase {
  const char* sfen;
  int depth;
};

// Positions with pieces in hand, promoted pieces, checks, pins, a kingless
// mate problem and a handicap; the walk goes as deep as its branching allows.
const WalkCase kWalkCases[] = {
    {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 3},
    {"lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 3},  // two-piece handicap
    {"4k4/4l4/9/4+p4/9/4P4/4+P4/4L4/4K4 b P2p 1", 3},                    // lances behind tokins
    {"4k4/9/4P4/9/9/9/9/9/4K4 b 2GSNLP 1", 3},                           // pawn-drop mate candidates
    {"4k4/9/4+R4/9/9/9/9/1+B7/4K4 w Gg 1", 3},                           // gote in check by a dragon
    {"l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1", 2},
    {"ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1", 2},
    {"8l/1k7/1pp6/9/9/9/6PP1/7K1/8L b RBGSNLPrbgsnlp 1", 2},
    {"7nl/5Psk1/6ppp/9/9/9/9/9/9 b GS2r2b3g2s3n3l14p 1", 2},  // mate problem, no sente king
};

// Walks every standard move to `depth` with change counters kept, and checks
// at each node what make and unmake promise.
class CheckedWalk {
 public:
  explicit CheckedWalk(EnginePosition& pos) : pos_(pos), area_(8 * kPerftAreaSize) {}

  void Run(int depth) {
    ResetAttackChanges();
    PositionKey key;
    CalcPositionKey(pos_, key);
    Walk(depth, key, 0);
  }

  int failures = 0;

 private:
  void Walk(int depth, const PositionKey& key, int ply) {
    const std::span<EngineMove> moves =
        GenPerftMoves(pos_, std::span(area_).subspan(ply * kPerftAreaSize, kPerftAreaSize));
    for (const EngineMove& m : moves) {
      const EnginePosition before = pos_;
      PositionKey next;
      NextPositionKey(pos_, key, m, next);
      MakeMove(pos_, m, true);
      Check(before, m, key, next, ply);
      if (depth > 1) Walk(depth - 1, next, ply + 1);
      UnmakeMove(pos_, m, true);
      if (!SamePosition(pos_, before)) Fail("unmake did not restore the position", m);
      for (const AttackChangeRecord& c : AttackChange[ply]) {
        if (c.change[0] != 0 || c.change[1] != 0) Fail("change counters not back to 0", m);
      }
      if (failures > 10) return;
    }
  }

  void Check(const EnginePosition& before, const EngineMove& m, const PositionKey& key, const PositionKey& next,
             int ply) {
    if (!SamePosition(pos_, Rebuilt(pos_))) Fail("attacker lists differ from a rebuild", m);
    PositionKey fresh, updated;
    CalcPositionKey(pos_, fresh);
    UpdatePositionKey(pos_, key, m, updated);
    if (!(fresh == next && fresh == updated)) Fail("keys differ from a fresh computation", m);
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        for (int side = 0; side < 2; ++side) {
          const int net = AttacksAt(pos_, x, y).total[side] - AttacksAt(before, x, y).total[side];
          if (AttackChange[ply][SquareIndex(x, y)].change[side] != net) Fail("change counter is not the net change", m);
        }
      }
    }
  }

  void Fail(const char* what, const EngineMove& m) {
    ++failures;
    ADD_FAILURE() << what << " after move " << int{m.from_x} << int{m.from_y} << "-" << int{m.to_x} << int{m.to_y}
                  << " naru " << int{m.naru} << " koma 0x" << std::hex << int{m.my_koma};
  }

  EnginePosition& pos_;
  std::vector<EngineMove> area_;
};

TEST(MakeUnmake, AgreeWithRebuildsAtEveryNode) {
  for (const WalkCase& c : kWalkCases) {
    SCOPED_TRACE(c.sfen);
    EnginePosition pos = PositionFromSfen(c.sfen);
    ASSERT_TRUE(SamePosition(pos, Rebuilt(pos)));
    const EnginePosition start = pos;
    CheckedWalk walk(pos);
    walk.Run(c.depth);
    EXPECT_EQ(walk.failures, 0);
    EXPECT_TRUE(SamePosition(pos, start));
    EXPECT_EQ(PlyCounter, 0);
  }
}

EngineMove FindMove(EnginePosition& pos, int fromX, int fromY, int toX, int toY, int naru = 0) {
  std::vector<EngineMove> area(1024);
  int count = 0;
  for (EngineMove* m = GenAllMoves(pos, count, area); m; m = m->next) {
    if (m->from_x == fromX && m->from_y == fromY && m->to_x == toX && m->to_y == toY && m->naru == naru) return *m;
  }
  ADD_FAILURE() << "no move " << fromX << fromY << "-" << toX << toY;
  return {};
}

TEST(MakeUnmake, PassChangesOnlyTheSideToMove) {
  EnginePosition pos = PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  ResetAttackChanges();
  EngineMove pass{};
  pass.from_x = pass.to_x = kPassX;
  EnginePosition expected = pos;
  expected.teban = 1;
  MakeMove(pos, pass, true);
  EXPECT_TRUE(engine_test::SameBytes(pos, expected));
  EXPECT_EQ(PlyCounter, 0);
  EXPECT_EQ(ChangeListHead[0], nullptr);
}

std::vector<std::pair<int, int>> ChangeListSquares(int ply) {
  std::vector<std::pair<int, int>> squares;
  for (const AttackChangeRecord* r = ChangeListHead[ply]; r; r = r->next) squares.emplace_back(r->x, r->y);
  return squares;
}

// A gold on 5e takes a pawn on 5d; from 5d it still covers 4d and 6d. A gote
// rook on 9e, stopped by the gold until now, reaches along rank 5 past the
// vacated square.
TEST(MakeUnmake, CaptureListsTheSquaresWhoseDefenceChanged) {
  EnginePosition pos = PositionFromSfen("8k/9/9/4p4/r3G4/9/9/9/8K b - 1");
  ResetAttackChanges();
  const EngineMove capture = FindMove(pos, 5, 5, 5, 4);
  MakeMove(pos, capture, true);
  // The rook's new cells first (4e was listed already), then the gold's lost squares.
  const std::vector<std::pair<int, int>> expected = {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 6}, {6, 5}, {5, 4}};
  EXPECT_EQ(ChangeListSquares(0), expected);
  UnmakeMove(pos, capture, true);
}

TEST(MakeUnmake, DropsAndQuietMovesCountButListNothing) {
  EnginePosition pos = PositionFromSfen("8k/9/9/9/9/9/9/9/8K b G 1");
  ResetAttackChanges();
  EngineMove drop = FindMove(pos, 0, 0, 5, 5);
  MakeMove(pos, drop, true);
  EXPECT_EQ(ChangeListHead[0], nullptr);
  EXPECT_EQ(AttackChange[0][SquareIndex(5, 4)].change[0], 1);
  const EngineMove step = FindMove(pos, 1, 1, 2, 1);
  MakeMove(pos, step, true);
  EXPECT_EQ(ChangeListHead[1], nullptr);
  UnmakeMove(pos, step, true);
  UnmakeMove(pos, drop, true);
  EXPECT_EQ(AttackChange[0][SquareIndex(5, 4)].change[0], 0);
}

// The capture takes the tokin out of gote's list by moving the last entry into
// its place; unmake appends it again. The set is restored, the order is not:
// this is what the list operations give, and nothing reads the order as a key.
TEST(MakeUnmake, TokinListOrderAfterCaptureAndUncapture) {
  EnginePosition pos = PositionFromSfen("8k/9/9/9/9/9/+p+p+p6/1G7/8K b - 1");
  ASSERT_EQ(pos.tokins[1].count, 3);
  const std::vector<int8_t> before(pos.tokins[1].pieces, pos.tokins[1].pieces + 3);
  const EngineMove capture = FindMove(pos, 8, 8, 7, 7);  // the first tokin of the list
  MakeMove(pos, capture, false);
  EXPECT_EQ(pos.tokins[1].count, 2);
  UnmakeMove(pos, capture, false);
  const std::vector<int8_t> after(pos.tokins[1].pieces, pos.tokins[1].pieces + 3);
  EXPECT_EQ(after, (std::vector<int8_t>{before[2], before[1], before[0]}));
  EXPECT_TRUE(SamePosition(pos, Rebuilt(pos)));
}

// Change records exist for plies 0-39; deeper moves keep none and leave the
// records of the plies below untouched.
TEST(MakeUnmake, NoChangeRecordsBeyondTheLastPly) {
  EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b G 1");
  ResetAttackChanges();
  PlyCounter = kChangePlies - 1;
  const EngineMove drop = FindMove(pos, 0, 0, 5, 5);
  MakeMove(pos, drop, true);
  const EngineMove step = FindMove(pos, 5, 1, 4, 1);
  MakeMove(pos, step, true);
  EXPECT_EQ(PlyCounter, kChangePlies + 1);
  EXPECT_EQ(ChangesOfPly(kChangePlies), nullptr);
  EXPECT_EQ(ChangeListOfPly(kChangePlies), nullptr);
  EXPECT_EQ(AttackChange[kChangePlies - 1][SquareIndex(5, 4)].change[0], 1);
  UnmakeMove(pos, step, true);
  UnmakeMove(pos, drop, true);
  EXPECT_EQ(AttackChange[kChangePlies - 1][SquareIndex(5, 4)].change[0], 0);
  EXPECT_TRUE(SamePosition(pos, PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b G 1")));
}

// A king stepping back along the checking rook's file is refused before it is
// made; made anyway, the lists still match a rebuild and unmake restores them.
TEST(MakeUnmake, KingStepAlongTheCheckingLine) {
  EnginePosition pos = PositionFromSfen("4k4/9/9/4r4/9/9/9/4K4/9 b - 1");
  const EnginePosition before = pos;
  EngineMove back{};
  back.from_x = 5, back.from_y = 8, back.to_x = 5, back.to_y = 9;
  back.my_number = kSenteKing, back.his_Number = kEmptyPiece, back.my_koma = OU | kOwnerBit[0];
  EXPECT_EQ(IsValidMove(pos, back), 0);
  std::vector<EngineMove> area(1);
  area[0] = back;
  int count = 1;
  EXPECT_EQ(FilterLegalMoves(pos, LinkMoves(area), count), nullptr);
  EXPECT_EQ(count, 0);
  MakeMove(pos, back, false);
  EXPECT_TRUE(SamePosition(pos, Rebuilt(pos)));
  UnmakeMove(pos, back, false);
  EXPECT_TRUE(SamePosition(pos, before));
}

}  // namespace
