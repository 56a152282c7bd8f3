// OFFENSE moves: the drop patterns, the gold, silver, pawn and lance rules,
// and the narrow frontier mode at breadth 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stages/offense_moves.h"
#include "engine/stages/stage_terms.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Contains;
using engine_test::Generated;
using engine_test::UsiList;

UsiList Offense(const EnginePosition& pos, int breadth) {
  return Generated([&](std::span<EngineMove> area) { return GenOffenseMoves(pos, nullptr, nullptr, breadth, area); });
}

struct Case {
  const char* what;
  const char* sfen;
  int phase;
  int breadth;
  const char* move;
  bool generated;
};

TEST(GenOffenseMoves, EdgeCases) {
  const char* const twoGolds = "k8/9/9/9/2g3g2/9/9/9/8K b R 1";
  const char* const trappedRook = "k8/9/9/9/9/7G1/9/9/K6Sr b R 1";
  const char* const tokin = "k8/9/9/9/4+p4/3r5/4P4/9/K8 b G 1";
  const char* const pawnAlone = "k8/9/9/9/9/4P4/9/9/K8 b - 1";
  const char* const pawnBeforeRook = "k8/9/9/9/9/4P4/9/4R4/K8 b - 1";
  const char* const pawnLuresBishop = "k8/9/4b4/9/9/4P4/9/9/K8 b - 1";
  const char* const silverExchange = "k8/9/4p4/4s4/4S4/9/9/9/K8 b - 1";
  const Case cases[] = {
      {"a rook drop between two loose golds", twoGolds, 0, 2, "R*5e", true},
      {"a rook drop beside one loose gold", "k8/9/9/9/2g6/9/9/9/8K b R 1", 0, 2, "R*5e", false},
      {"a rook drop before an enemy rook that cannot step aside", trappedRook, 0, 4, "R*1e", true},
      {"the trapped rook counts only with breadth 4", trappedRook, 0, 3, "R*1e", false},
      {"a bishop drop the enemy wins", "4gk3/9/9/9/9/9/9/9/K8 b B 1", 0, 5, "B*4b", false},
      {"a bishop drop in the zone at breadth 5", "4gk3/9/9/9/9/9/9/9/K8 b B 1", 0, 5, "B*4c", true},
      {"a gold drop on a tokin below breadth 5", tokin, 0, 4, "G*5f", false},
      {"a gold drop on a tokin at breadth 5", tokin, 0, 5, "G*5f", true},
      {"a silver entering the zone before a gold also stays unpromoted", "k8/9/9/3g1S3/9/9/9/9/K8 b - 1", 0, 2, "4d5c",
       true},
      {"without the gold only the promotion", "k8/9/9/5S3/9/9/9/9/K8 b - 1", 0, 2, "4d5c", false},
      {"a pawn to the fifth rank alone", pawnAlone, 0, 6, "5f5e", false},
      {"a pawn to the fifth rank before a rook at breadth 3", pawnBeforeRook, 0, 3, "5f5e", false},
      {"a pawn to the fifth rank before a rook at breadth 4", pawnBeforeRook, 0, 4, "5f5e", true},
      {"a pawn pointing at a bishop in the opening", pawnLuresBishop, 0, 3, "5f5e", true},
      {"a pawn pointing at a bishop in the middle game", pawnLuresBishop, 1, 3, "5f5e", false},
      {"frontier: an even exchange in the opening", silverExchange, 0, 0, "5e5d", true},
      {"frontier: an even exchange in the middle game", silverExchange, 1, 0, "5e5d", true},
      {"frontier: an even exchange in the endgame", silverExchange, 2, 0, "5e5d", false},
      {"frontier: a gold contact check where the side reaches nothing", "4k4/9/9/9/9/9/9/9/K8 b G 1", 0, 0, "G*5b",
       false},
      {"frontier: a gold contact check the knight supports", "4k4/9/9/5N3/9/9/9/9/K8 b G 1", 0, 0, "G*5b", true},
      {"a lance before the king leaves the second rank to the pawn", "7nk/9/9/7N1/9/9/9/9/K8 b LP 1", 0, 2, "L*1b",
       false},
      {"... unless the pawn drop would mate", "7nk/7l1/9/7N1/9/9/9/9/K8 b LP 1", 0, 2, "L*1b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine_test::PhaseScope phase(c.phase);
    EXPECT_EQ(Contains(Offense(engine_test::PositionAfter(c.sfen), c.breadth), c.move), c.generated);
  }
}

// The lance passes the empty square in front of the silver and takes it,
// promoting; nothing else of the lance is written.
TEST(GenOffenseMoves, LanceTakesWhatItWouldOnlyStandBefore) {
  const engine_test::PhaseScope phase(0);
  EXPECT_EQ(Offense(engine_test::PositionAfter("k8/4s4/9/9/9/9/4L4/9/K8 b - 1"), 3), (UsiList{"5g5b+"}));
}

// The rook's line to the king has one loose silver on it: both the capture
// pass and the line check find it, and it is written once. Next to the king
// and defended by it, the silver is not taken.
TEST(GenOffenseMoves, FrontierTakesTheOnlyPieceBetweenRookAndKingOnce) {
  const engine_test::PhaseScope phase(0);
  EXPECT_EQ(Offense(engine_test::PositionAfter("4k4/9/9/9/4s4/9/9/4R4/K8 b - 1"), 0), (UsiList{"5h5e"}));
  EXPECT_EQ(Offense(engine_test::PositionAfter("4k4/4s4/9/9/9/9/9/4R4/K8 b - 1"), 0), (UsiList{}));
}

// With breadth 1 no drop lands where only the enemy reaches, whatever the
// kind; positions with full hands and crowded boards.
TEST(GenOffenseMoves, NoUnsupportedDropAtBreadthOne) {
  const engine_test::PhaseScope phase(0);
  for (const char* sfen : {"l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
                           "8l/1k7/1pp6/9/9/9/6PP1/7K1/8L b RBGSNLPrbgsnlp 1"}) {
    SCOPED_TRACE(sfen);
    const EnginePosition pos = engine_test::PositionFromSfen(sfen);
    std::vector<EngineMove> area(1000);
    const int count = GenOffenseMoves(pos, nullptr, nullptr, 1, area);
    int drops = 0;
    for (const EngineMove& m : std::span(area).first(static_cast<size_t>(count))) {
      if (!IsDrop(m)) continue;
      ++drops;
      const bool onlyTheEnemy =
          TotalCount(pos, pos.teban, m.to_x, m.to_y) == 0 && TotalCount(pos, pos.teban ^ 1, m.to_x, m.to_y) > 0;
      EXPECT_FALSE(onlyTheEnemy && KindOf(m.my_koma) != KY) << UsiOf(m);
    }
    EXPECT_GT(drops, 0);
  }
}

TEST(FirstPieceOnRay, StopsAtThePieceOrTheWall) {
  const EnginePosition pos = engine_test::PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b - 1");
  EXPECT_EQ(FirstPieceOnRay(pos, 5, 5, 3), pos.ban[5][1]);  // toward rank 1: the gote king
  EXPECT_EQ(FirstPieceOnRay(pos, 5, 5, 1), pos.ban[5][9]);
  EXPECT_GE(FirstPieceOnRay(pos, 5, 5, 0), kFirstWall);
  EXPECT_GE(FirstPieceOnRay(pos, 5, 5, 7), kFirstWall);
}

}  // namespace
