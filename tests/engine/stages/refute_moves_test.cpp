// Answers to the opponent's threats after a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/stages/escape_moves.h"
#include "engine/stages/refute_moves.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Contains;
using engine_test::Generated;
using engine_test::PositionFromSfen;
using engine_test::UsiList;

// A move of either side in the position, packed as the search stores it.
PackedMove Packed(const EnginePosition& pos, int side, const char* usi) {
  EnginePosition mover = pos;
  mover.teban = static_cast<int8_t>(side);
  EngineMove m{};
  EXPECT_TRUE(EngineMoveFromUsi(mover, usi, m)) << usi;
  return PackMove(m);
}

UsiList Refute(const EnginePosition& pos, const ThreatList& threats, int ply, int depth = 4) {
  return Generated([&](std::span<EngineMove> area) { return GenRefuteMoves(pos, threats, ply, ply + depth, area); });
}

// The gote pawn on 5d threatens the piece on 5e; the side holds a pawn.
TEST(GenRefuteMoves, PawnTakingAGoldIsNotDefendedAgainst) {
  const EnginePosition gold = PositionFromSfen("4k4/9/9/4p4/4G4/9/9/9/4K4 b P 1");
  const EnginePosition knight = PositionFromSfen("4k4/9/9/4p4/4N4/9/9/9/4K4 b P 1");
  const UsiList forGold = Refute(gold, {1, {Packed(gold, 1, "5d5e"), kNoMove, kNoMove}}, 5);
  const UsiList forKnight = Refute(knight, {1, {Packed(knight, 1, "5d5e"), kNoMove, kNoMove}}, 5);
  EXPECT_TRUE(Contains(forGold, "5e5f"));  // the escape
  EXPECT_FALSE(Contains(forGold, "P*5f"));
  EXPECT_TRUE(Contains(forKnight, "P*5f"));
}

TEST(GenRefuteMoves, OneThreatReadsNothingElse) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/4p4/4N4/9/9/9/4K4 b P 1");
  const PackedMove threat = Packed(pos, 1, "5d5e");
  const PackedMove junk = Packed(pos, 0, "P*5f");
  EXPECT_EQ(Refute(pos, {1, {threat, junk, threat}}, 5), Refute(pos, {1, {threat, kNoMove, kNoMove}}, 5));
}

TEST(GenRefuteMoves, SecondThreatAnsweredAfterAPass) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/4p4/4N4/9/9/9/4K4 b P 1");
  EXPECT_TRUE(Contains(Refute(pos, {3, {kNoMove, kNoMove, Packed(pos, 1, "5d5e")}}, 5), "P*5f"));
  EXPECT_TRUE(Refute(pos, {1, {kNoMove, kNoMove, kNoMove}}, 5).empty());
}

TEST(GenRefuteMoves, BishopAttackedOnItsDiagonalCrossesToTheOther) {
  const EnginePosition pos = PositionFromSfen("8k/7b1/3p5/9/3GB4/9/9/9/K8 b - 1");
  const UsiList moves = Refute(pos, {1, {Packed(pos, 1, "2b5e"), kNoMove, kNoMove}}, 5);
  const UsiList diagonal =
      Generated([&](std::span<EngineMove> area) { return GenDiagonalEscapeMoves(pos, 5, 5, 2, 2, 0, area); });
  for (const std::string& m : moves) {
    EXPECT_TRUE(m.compare(0, 2, "5e") != 0 || Contains(diagonal, m)) << m;
  }
  EXPECT_TRUE(Contains(moves, "5e7c+"));
}

// A gote gold dropped on 5h, beside the king: the side holds only a bishop,
// which fills the square first, near the root only; two squares from the
// king nothing is dropped.
TEST(GenRefuteMoves, BlockingDrop) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b Bg 1");
  EXPECT_TRUE(Contains(Refute(pos, {1, {Packed(pos, 1, "G*5h"), kNoMove, kNoMove}}, 4), "B*5h"));
  EXPECT_FALSE(Contains(Refute(pos, {1, {Packed(pos, 1, "G*5h"), kNoMove, kNoMove}}, 5), "B*5h"));
  EXPECT_FALSE(Contains(Refute(pos, {1, {Packed(pos, 1, "G*5g"), kNoMove, kNoMove}}, 4), "B*5g"));
}

TEST(GenRefuteMoves, StoredReplyOnceEvenWhenGeneratedToo) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/4p4/4G4/9/9/9/4K4 b P 1");
  const UsiList moves = Refute(pos, {3, {Packed(pos, 1, "5d5e"), Packed(pos, 0, "5e5f"), Packed(pos, 1, "5d5e")}}, 5);
  EXPECT_EQ(std::count(moves.begin(), moves.end(), "5e5f"), 1);
  UsiList sorted = moves;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(GenAttackedPieceMoves, NothingForALancePawnOrKing) {
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/3GLG3/4P4/9/9/4K4 b - 1");
  for (const int y : {5, 6, 9}) {
    EXPECT_TRUE(Generated([&](std::span<EngineMove> area) { return GenAttackedPieceMoves(pos, 5, y, area); }).empty());
  }
  // A silver on 5e protects the gold on 4f: every move of that gold.
  const EnginePosition silver = PositionFromSfen("4k4/9/9/9/4S4/5G3/9/9/4K4 b - 1");
  const UsiList moves =
      Generated([&](std::span<EngineMove> area) { return GenAttackedPieceMoves(silver, 5, 5, area); });
  EXPECT_FALSE(moves.empty());
  for (const std::string& m : moves) EXPECT_EQ(m.substr(0, 2), "4f") << m;
}

}  // namespace
