// Positions from outside: the SFEN reader and the rules check that every tool
// and the engine entries share. Each impossible position is refused with the
// reason named.
#include <gtest/gtest.h>

#include <string>

#include "record/position_check.h"
#include "tools/devkit/sfen.h"

namespace {

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// "" when the SFEN is taken, else the reason it is refused.
std::string Refusal(const std::string& sfen, KingRule kings = KingRule::kBoth) {
  Kyokumen k;
  std::string error;
  return devkit::ParseLegalSfen(sfen, k, kings, &error) ? std::string() : error;
}

TEST(PositionCheck, ImpossiblePositionsAreRefusedWithTheirReason) {
  const std::string kings = "4k4/9/9/9/9/9/9/9/4K4 b ";
  const struct {
    std::string sfen;
    const char* reason;
  } cases[] = {
      // Hand counts are summed in full, whatever the number of tokens.
      {kings + Repeat("18P", 14) + "3P 1", "more pawns in one hand than a full set has"},
      {kings + Repeat("18P", 14) + "4P 1", "more pawns in one hand than a full set has"},
      {kings + "10P9P 1", "more pawns in one hand than a full set has"},
      {kings + "3B 1", "more bishops in one hand than a full set has"},
      {"4k4/9/9/9/4B4/9/9/9/4K4 b Bb 1", "more bishops than a full set has"},
      {kings + "0P 1", "a hand count of 0"},
      {kings + "P00P 1", "a hand count of 0"},
      {kings + "K 1", "bad hand piece 'K'"},
      {kings + "- -3", "bad move number"},
      {kings + "- 0", "bad move number"},
      {"9/9/9/9/9/9/9/9/3KK4 b - 1", "two sente kings"},
      {"4k4/9/9/9/9/9/9/9/3KK4 b - 1", "more kings than a full set has"},
      {"9/9/9/9/9/9/9/9/4K4 b - 1", "no gote king"},
      {"P3k4/9/9/9/9/9/9/9/4K4 b - 1", "a sente pawn on 9a can never move"},
      {"4k4/9/9/9/9/9/9/9/l3K4 b - 1", "a gote lance on 9i can never move"},
      {"4k4/N8/9/9/9/9/9/9/4K4 b - 1", "a sente knight on 9b can never move"},
      {"4k4/9/9/9/9/9/9/n8/4K4 b - 1", "a gote knight on 9h can never move"},
      {"4k4/9/9/9/4P4/9/4P4/9/4K4 b - 1", "two unpromoted sente pawns on file 5"},
      {"4k4/4R4/9/9/9/9/9/9/4K4 b - 1", "the side to move can take the king"},
      {"4k4/9/9/9/9/9/9/4r4/4K4 w - 1", "the side to move can take the king"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.sfen), c.reason) << c.sfen;
}

TEST(PositionCheck, PositionsTheRulesAllowAreTaken) {
  for (const char* sfen : {
           "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
           "4k4/9/9/9/4+P4/9/4P4/9/4K4 b - 1",           // a promoted pawn beside a pawn
           "4k4/9/9/9/9/9/n8/9/4K4 b 2P16p 1",           // a gote knight two ranks from its edge
           "4k4/9/9/9/9/9/9/9/4K4 b 2R2B4G4S4N4L18P 1",  // every piece in one hand
           "4k4/9/9/9/9/9/9/9/4K4 b 1G1s 1",             // a count of 1 written out
           "4k4/4R4/9/9/9/9/9/9/4K4 w - 1",              // in check, and to move
       }) {
    EXPECT_EQ(Refusal(sfen), "") << sfen;
  }
}

TEST(PositionCheck, OnlyTheSideTheRuleNamesMayLackAKing) {
  const std::string attackerToMove = "9/4k4/9/4G4/9/9/9/9/9 b G 1";
  const std::string defenderToMove = "9/4k4/9/4G4/9/9/9/9/9 w G 1";
  EXPECT_EQ(Refusal(attackerToMove), "no sente king");
  EXPECT_EQ(Refusal(attackerToMove, KingRule::kMoverMayLack), "");
  EXPECT_EQ(Refusal(attackerToMove, KingRule::kOpponentMayLack), "no sente king");
  EXPECT_EQ(Refusal(defenderToMove, KingRule::kOpponentMayLack), "");
  EXPECT_EQ(Refusal(defenderToMove, KingRule::kMoverMayLack), "no sente king");
  EXPECT_EQ(Refusal(defenderToMove, KingRule::kEitherMayLack), "");
  EXPECT_EQ(Refusal("9/9/9/4G4/9/9/9/9/9 b G 1", KingRule::kEitherMayLack), "no king on the board");
}

}  // namespace
