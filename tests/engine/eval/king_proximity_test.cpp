// The defenders' closeness to their king: the sum, its update move by move,
// and the charge for a sum far from the ideal.
#include "engine/eval/king_proximity.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/position/make_move.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"

namespace {

using engine_test::PositionFromSfen;

TEST(KingProximitySum, WeighsKindsByTheirPlaceAroundTheKing) {
  struct Case {
    const char* sfen;
    double sente, gote;
  };
  const Case cases[] = {
      {"4k4/9/9/9/9/9/9/9/4K4 b - 1", 0.0, 0.0},
      {"4k4/9/9/9/9/9/9/9/3GK4 b - 1", 5.0, 0.0},          // beside the king
      {"4k4/9/9/9/9/9/9/4G4/4K4 b - 1", 4.8, 0.0},         // one in front: 0.96
      {"4k4/9/9/9/9/9/4S4/9/4K4 b - 1", 0.72 * 4.9, 0.0},  // two in front
      {"4k4/4g4/9/9/9/9/9/9/4K4 b R 1", 0.0, 4.8},         // rooks count nothing
      {"4k4/9/9/9/9/9/9/9/4K3L b - 1", 0.59 * 2.0, 0.0},   // four files off
  };
  for (const Case& c : cases) {
    const EnginePosition pos = PositionFromSfen(c.sfen);
    EXPECT_DOUBLE_EQ(KingProximitySum(pos, 0), c.sente) << c.sfen;
    EXPECT_DOUBLE_EQ(KingProximitySum(pos, 1), c.gote) << c.sfen;
  }
}

// Replays random games updating the sums after each move; they stay equal to
// fresh sums except after king moves, which re-weigh only the golds (and let
// a piece the king takes keep its term until the next fresh sum).
void CheckGame(const std::string& sfen, uint32_t seed, bool kingMovesExact) {
  EnginePosition pos = PositionFromSfen(sfen);
  double sums[2] = {KingProximitySum(pos, 0), KingProximitySum(pos, 1)};
  int ply = 0;
  for (const EngineMove& move : engine_test::RandomGame(sfen, seed, 120)) {
    const bool kingMove = KindOf(move.my_koma) == OU;
    if (kingMove) {
      double unchanged[2] = {sums[0], sums[1]};
      UpdateKingProximity(SideOf(move.my_koma), pos, move, unchanged);
      ASSERT_EQ(unchanged[0], sums[0]) << "before the move a king move leaves the sums";
      ASSERT_EQ(unchanged[1], sums[1]);
    }
    MakeMove(pos, move, false);
    UpdateKingProximity(SideOf(move.my_koma), pos, move, sums);
    if (!kingMove || (kingMovesExact && move.his_koma == KomaNASHI)) {
      for (int side = 0; side < 2; ++side) {
        ASSERT_NEAR(sums[side], KingProximitySum(pos, side), 1e-9) << sfen << " seed " << seed << " ply " << ply;
      }
    } else {
      for (int side = 0; side < 2; ++side) sums[side] = KingProximitySum(pos, side);
    }
    ++ply;
  }
  EXPECT_GT(ply, 20);
}

TEST(UpdateKingProximity, FollowsRandomGames) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    CheckGame("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", seed, false);
  }
  // Golds (and what they promote from: nothing) are all a king move re-weighs.
  for (uint32_t seed = 1; seed <= 10; ++seed) CheckGame("3gkg3/7r1/9/9/9/9/9/1R7/3GKG3 b - 1", seed, true);
}

TEST(ProximityCharge, GrowsWithTheDistanceFromTheIdeal) {
  const std::pair<double, int> cases[] = {
      {19.0, 0},
      {19.9, static_cast<int>(0.9 * 18.0)},  // truncates to 19: distance 0
      {18.5, static_cast<int>(0.5 * 18.4)},  // truncates to 18: distance 1
      {25.5, static_cast<int>(6.5 * 21.6)},
      {9.0, static_cast<int>(10.0 * 28.0)},
      {35.0, static_cast<int>(16.0 * 29.6)},
      {0.0, static_cast<int>(19.0 * 29.6)},
  };
  for (const auto& [sum, charge] : cases) EXPECT_EQ(ProximityCharge(sum), charge) << sum;
}

}  // namespace
