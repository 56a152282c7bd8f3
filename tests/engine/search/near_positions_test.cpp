// The near-position table along a search line: repetitions, positions a
// shorter way reached, and the rook moves down open files.
#include <gtest/gtest.h>

#include <vector>

#include "engine/position/make_move.h"
#include "engine/position/reach_table.h"
#include "engine/search/near_positions.h"
#include "tests/engine/application_rules.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"

namespace {

using engine_test::PassMove;
using engine_test::PositionFromSfen;

// Plays the line from the root as the search does, returning the class of
// the position after its last move.
int ClassOfLine(const char* sfen, const std::vector<const char*>& line) {
  EnginePosition pos = PositionFromSfen(sfen);
  PositionKey key;
  CalcPositionKey(pos, key);
  FillReachTable(pos, key);
  const int last = static_cast<int>(line.size());
  bool inCheck = false;
  for (int ply = 1; ply <= last; ++ply) {
    EngineMove m = PassMove();
    if (std::string(line[ply - 1]) != "pass") {
      bool found = false;
      for (const EngineMove& legal : engine_test::LegalMoves(pos)) {
        if (devkit::FormatUsiMove(engine_test::SashiteOf(pos, legal)) == line[ply - 1]) {
          m = legal;
          found = true;
        }
      }
      EXPECT_TRUE(found) << line[ply - 1];
    }
    inCheck = KingInCheck(pos, pos.teban);
    m.value = inCheck ? kLineInCheck : 0;
    SearchLine[ply].move = m;
    PositionKey next;
    NextPositionKey(pos, key, m, next);
    MakeMove(pos, m, false);
    key = next;
    if (ply < last) FillReachTablePly(pos, key, ply);
  }
  return ClassifyReach(pos, key, last, SearchLine, inCheck);
}

constexpr const char* kKings = "4k4/9/9/9/9/9/9/9/4K4 b - 1";

class NearPositions : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRandomSeed(12345);
    InitKeyTable();
  }
};

TEST_F(NearPositions, Classes) {
  struct Case {
    const char* what;
    std::vector<const char*> line;
    int expected;
  } cases[] = {
      {"back to the root after four quiet plies", {"5i4i", "5a4a", "4i5i", "4a5a"}, kReachDraw},
      {"a root move's position by a longer way", {"5i4i", "pass", "4i4h"}, kReachSkip},
      {"the same, passing on the mover's plies", {"pass", "5a4a", "pass"}, kReachNothing},
      {"only two plies later", {"5i4i", "5a4a"}, kReachNothing},
      {"back to the root across a pass, an odd number of plies later", {"5i4i", "pass", "4i5i"}, kReachSkip},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassOfLine(kKings, c.line), c.expected) << c.what;
}

TEST_F(NearPositions, RookMovesDownAnOpenFile) {
  // Sente's rook on 2h with no pawn on its file, gote's pawn on 2c.
  EnginePosition pos = PositionFromSfen("4k4/9/7p1/9/9/9/9/7R1/4K4 b - 1");
  PositionKey key;
  CalcPositionKey(pos, key);
  ClearReachTable();
  ReachCountAtPly[0] = 0;
  FillReachTablePly(pos, key, 1);
  // The key itself, 2g to 2c (five squares) and 2i behind it.
  EXPECT_EQ(ReachEntryCount(), 1 + 5 + 1);
  EXPECT_EQ(ReachCountAtPly[1], 7);
  EXPECT_EQ(ReachCountAtPly[5], 7);
}

}  // namespace
