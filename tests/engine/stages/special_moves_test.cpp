// The SPECIAL catalogue: which patterns run in which phase, the castling
// step and its fall-back, the rook swing, the duplicate filter and the
// sixth-rank guard of the first enemy rook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/position/make_move.h"
#include "engine/stages/special_moves.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Generated;
using engine_test::UsiList;

// The position after the moves, with the side's own move two plies back and
// the opponent's last move as the search would hand them over.
struct Node {
  EnginePosition pos;
  std::vector<EngineMove> played;

  const EngineMove* Back(size_t plies) const {
    return played.size() >= plies ? &played[played.size() - plies] : nullptr;
  }
};

Node NodeAfter(const std::string& sfen, std::initializer_list<const char*> moves) {
  Node node{engine_test::PositionAfter(sfen), {}};
  for (const char* text : moves) {
    EngineMove m{};
    EXPECT_TRUE(EngineMoveFromUsi(node.pos, text, m)) << text;
    MakeMove(node.pos, m, true);
    node.played.push_back(m);
  }
  return node;
}

UsiList Special(const Node& node, int ply) {
  return Generated(
      [&](std::span<EngineMove> area) { return GenSpecialMoves(node.pos, node.Back(2), node.Back(1), ply, area); });
}

struct Case {
  const char* what;
  const char* sfen;
  int phase;
  int ply;
  UsiList expected;
};

TEST(GenSpecialMoves, EdgeCases) {
  // An enemy rook on an open file, a pawn in hand and a rook that can swing.
  const char* const rookFacing = "4k4/4r4/9/9/9/9/9/1R7/4K4 b P 1";
  const Case cases[] = {
      {"the opening runs every pattern", rookFacing, 0, 2, {"P*5h", "8h7h"}},
      {"the middle game only the pawn and retreat patterns", rookFacing, 1, 2, {"P*5h"}},
      {"the endgame none", rookFacing, 2, 2, {}},
      {"a rook without two empty squares in front gets no pawn", "4k4/4r4/4p4/9/9/9/9/1R7/4K4 b P 1", 1, 2, {}},
      {"castling away from the rook's diagonal", "4k4/7r1/7p1/9/7P1/9/5P3/3K5/9 b - 1", 0, 1, {"6h7h"}},
      {"the castling square attacked: the pawn closes the diagonal",
       "4k4/7r1/7p1/9/7P1/1n7/5P3/3K5/9 b - 1",
       0,
       1,
       {"4g4f"}},
      {"castling only near the root", "4k4/7r1/7p1/9/7P1/9/5P3/3K5/9 b - 1", 0, 4, {}},
      {"the rook swings on the eighth rank, not also on the ninth", "4k4/9/9/9/9/9/9/1R7/1R2K4 b - 1", 0, 2, {"8h7h"}},
      {"the ninth rank when the eighth cannot swing", "4k4/9/9/9/9/9/9/1RG6/1R2K4 b - 1", 0, 2, {"8i7i"}},
      {"the bishop backs away from the rook's file", "4k4/9/9/9/9/9/2B6/2R6/4K4 b - 1", 0, 2, {"7g8h", "7g6h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine_test::PhaseScope phase(c.phase);
    EXPECT_EQ(Special(NodeAfter(c.sfen, {}), c.ply), c.expected);
  }
}

// The silver's advance and its follow-up of the move two plies back name the
// same steps: each is left once, where it was first written.
TEST(GenSpecialMoves, AMoveNamedTwiceIsLeftOnce) {
  const engine_test::PhaseScope phase(0);
  const Node node = NodeAfter("4k4/9/9/9/9/3S5/9/9/4K4 b - 1", {"6f5e", "5a4b"});
  EXPECT_EQ(Special(node, 3), (UsiList{"5e4d", "5e5d", "5e6d"}));
}

// Two enemy rooks on the fourth rank, each with a piece behind it: only the
// one with the lower number brings the golds and silvers near it up.
TEST(GenSpecialMoves, SixthRankGuardLooksAtTheFirstEnemyRookOnly) {
  const engine_test::PhaseScope phase(0);
  const Node node = NodeAfter("4k4/9/4p2p1/4r2r1/9/9/3G4S/9/4K4 b - 1", {});
  const bool centreRookFirst = node.pos.koma[2].x == 5;
  const UsiList nearCentre{"6g5f", "6g6f", "6g7f"}, nearEdge{"1g1f", "1g2f"};
  EXPECT_EQ(Special(node, 2), centreRookFirst ? nearCentre : nearEdge);
}

}  // namespace
