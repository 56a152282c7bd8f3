// New defenders of one square.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/position/move_tables.h"
#include "engine/stages/defend_moves.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Contains;
using engine_test::Generated;
using engine_test::PositionFromSfen;
using engine_test::UsiList;

UsiList Defend(const EnginePosition& pos, int x, int y, int depth, int firstSafe = 0) {
  return Generated([&](std::span<EngineMove> area) { return GenDefendMoves(pos, x, y, depth, firstSafe, area); });
}

UsiList FromSquare(const UsiList& moves, const std::string& square) {
  UsiList from;
  std::copy_if(moves.begin(), moves.end(), std::back_inserter(from),
               [&](const std::string& m) { return m.compare(0, 2, square) == 0; });
  return from;
}

// The table is what its rule says: every gold (silver) move after which the
// piece attacks the target, unless it attacks it already; the promoting
// column for a silver that becomes gold-like.
TEST(DefenceMoveTable, FollowsItsRule) {
  using Vector = std::pair<int, int>;
  const auto stepsOf = [](int kind) {
    std::set<Vector> steps;
    for (int i = 0; i < StepTable[kind].count; ++i)
      steps.insert({StepTable[kind].vectors[i].file, StepTable[kind].vectors[i].forward});
    return steps;
  };
  const std::set<Vector> gold = stepsOf(KI), silver = stepsOf(GI);
  const auto movesOf = [](const DefenceMoves& m) {
    std::set<Vector> moves;
    for (int i = 0; i < m.count; ++i) moves.insert({m.moves[i].file, m.moves[i].forward});
    return moves;
  };
  const auto expected = [](const std::set<Vector>& mover, const std::set<Vector>& attacker, bool already, int f,
                           int w) {
    std::set<Vector> moves;
    if (already) return moves;
    for (const Vector& v : mover) {
      const int nf = f + v.first, nw = w + v.second;
      if ((nf != 0 || nw != 0) && attacker.count({-nf, -nw})) moves.insert(v);
    }
    return moves;
  };
  for (int f = -2; f <= 2; ++f) {
    for (int w = -2; w <= 2; ++w) {
      if (f == 0 && w == 0) continue;
      SCOPED_TRACE(std::to_string(f) + "," + std::to_string(w));
      const DefenceMoveRow& row = DefenceMoveTable[f + 2][w + 2];
      EXPECT_EQ(movesOf(row.gold), expected(gold, gold, gold.count({-f, -w}) > 0, f, w));
      EXPECT_EQ(movesOf(row.silver), expected(silver, silver, silver.count({-f, -w}) > 0, f, w));
      EXPECT_EQ(movesOf(row.silverPromoting), expected(silver, gold, silver.count({-f, -w}) > 0, f, w));
    }
  }
}

struct FromCase {
  const char* what;
  const char* sfen;
  int x, y;
  const char* from;
  UsiList expected;
};

const FromCase kFromCases[] = {
    {"a gold behind the target already defends it", "8k/9/9/9/4S4/4G4/9/9/K8 b - 1", 5, 5, "5f", {}},
    {"a gold two files away steps toward the target", "8k/9/9/9/2G1S4/9/9/9/K8 b - 1", 5, 5, "7e", {"7e6e"}},
    {"a silver in front of the target: only promoting moves, here none",
     "8k/9/9/4S4/4G4/9/9/9/K8 b - 1",
     5,
     5,
     "5d",
     {}},
    {"a silver in front of the target inside the zone",
     "8k/4S4/4G4/9/9/9/9/9/K8 b - 1",
     5,
     3,
     "5b",
     {"5b6c+", "5b4c+"}},
    {"a rook on the target's file: nothing", "8k/9/9/9/4G4/9/9/9/K3R4 b - 1", 5, 5, "5i", {}},
    {"a rook off the target's lines: both corners", "8k/9/9/9/4G4/9/9/9/K7R b - 1", 5, 5, "1i", {"1i5i", "1i1e"}},
};

TEST(GenDefendMoves, MovesOfPiecesByTheirPlace) {
  const engine_test::PhaseScope opening(0);
  for (const FromCase& c : kFromCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FromSquare(Defend(PositionFromSfen(c.sfen), c.x, c.y, 4), c.from), c.expected);
  }
}

TEST(GenDefendMoves, SquareBehindOccupiedGetsNoPawnOrLance) {
  const UsiList moves = Defend(PositionFromSfen("8k/9/9/9/4G4/4S4/4P4/9/K8 b PL 1"), 5, 5, 4);
  for (const std::string& m : moves) {
    EXPECT_NE(m.substr(2, 2), "5f") << m;
    EXPECT_NE(m[0], 'P') << m;
    EXPECT_NE(m[0], 'L') << m;
  }
}

// A pawn on the fifth rank facing the enemy's pawn and rook: a silver comes
// up to the third rank beside it, in the opening and middle game only.
TEST(GenDefendMoves, FifthRankSupportOutsideTheEndgame) {
  const EnginePosition pos = PositionFromSfen("4k4/7r1/9/7p1/7P1/9/9/6S2/4K4 b - 1");
  for (int phase = 0; phase <= 2; ++phase) {
    const engine_test::PhaseScope scope(phase);
    const UsiList moves = FromSquare(Defend(pos, 2, 5, 4), "3h");
    EXPECT_EQ(moves, phase < 2 ? (UsiList{"3h3g", "3h2g"}) : UsiList{}) << phase;
  }
}

struct BishopSquareCase {
  const char* sfen;
  int depth;
  bool dropped;
};

// The pawn drop behind 8g lands on the bishop square 8h.
const BishopSquareCase kBishopSquareCases[] = {
    {"4k4/9/9/9/9/9/9/9/4K4 b Pb 1", 2, false},   // the enemy's bishop could use the hole
    {"4k4/9/9/9/9/9/9/9/4K4 b Pb 1", 3, true},    // the bishop has left its corner
    {"4k4/9/9/9/9/9/9/9/B3K4 b Pb 1", 3, false},  // it would shut the bishop in
    {"4k4/9/9/9/9/9/9/9/B3K4 b Pb 1", 6, true},
};

TEST(GenDefendMoves, PawnDropOnTheBishopSquare) {
  for (const BishopSquareCase& c : kBishopSquareCases) {
    SCOPED_TRACE(std::string(c.sfen) + " depth " + std::to_string(c.depth));
    EXPECT_EQ(Contains(Defend(PositionFromSfen(c.sfen), 8, 7, c.depth), "P*8h"), c.dropped);
  }
}

TEST(GenDefendMoves, OneRookDropOnlyWithoutGoldOrSilver) {
  const auto rookDrops = [](const char* sfen) {
    const UsiList moves = Defend(PositionFromSfen(sfen), 5, 5, 4);
    return std::count_if(moves.begin(), moves.end(), [](const std::string& m) { return m[0] == 'R'; });
  };
  EXPECT_EQ(rookDrops("8k/9/9/9/9/9/9/9/K8 b R 1"), 1);
  EXPECT_EQ(rookDrops("8k/9/9/9/9/9/9/9/K8 b RG 1"), 0);
}

// A safe gold move ends the board moves (the rook's are not written); the
// pawn drop behind the target, the first drop, ends the call.
TEST(GenDefendMoves, FirstSafeMode) {
  const EnginePosition pos = PositionFromSfen("8k/9/9/9/2G6/9/9/9/K7R b PG 1");
  EXPECT_EQ(Defend(pos, 5, 5, 4, 1), (UsiList{"7e6e", "P*5f"}));
  const UsiList all = Defend(pos, 5, 5, 4, 0);
  EXPECT_TRUE(Contains(all, "1i5i"));
  EXPECT_TRUE(Contains(all, "G*5f") || Contains(all, "G*5d"));
}

}  // namespace
