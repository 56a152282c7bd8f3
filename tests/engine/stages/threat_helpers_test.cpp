// The threat word of an exchange in progress, its threat-line squares, and
// the relevance tests that keep the search on the exchange.
#include <gtest/gtest.h>

#include "engine/position/attack_change.h"
#include "engine/position/make_move.h"
#include "engine/stages/threat_helpers.h"
#include "tests/engine/application_rules.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"

namespace {

using engine_test::BoardMove;
using engine_test::PositionFromSfen;

constexpr uint8_t kSente = 0x20, kGote = 0x40;
constexpr int Squares(int fx, int fy, int tx, int ty) { return fx | fy << 4 | tx << 8 | ty << 12; }

TEST(ThreatWord, CaptureRules) {
  // Sente's piece took on 5e and gote's silver took back from 4d.
  const EngineMove recapture = BoardMove(4, 4, 5, 5, GI | kGote);
  struct Case {
    const char* what;
    EngineMove own;
    int word;
  } cases[] = {
      {"a silver that took a pawn", BoardMove(5, 6, 5, 5, GI | kSente, FU | kGote), Squares(4, 4, 5, 5)},
      {"a gold that took a rook", BoardMove(5, 6, 5, 5, KI | kSente, HI | kGote), 0},
      {"a bishop that took a gold", BoardMove(7, 7, 5, 5, KA | kSente, KI | kGote), Squares(4, 4, 5, 5) | KI << 16},
      {"a bishop that took a promoted pawn", BoardMove(7, 7, 5, 5, KA | kSente, TO | kGote), Squares(4, 4, 5, 5)},
      {"a pawn that took anything", BoardMove(5, 6, 5, 5, FU | kSente, KI | kGote), 0},
      {"a quiet pawn push", BoardMove(5, 6, 5, 5, FU | kSente), Squares(4, 4, 5, 5) | 5 << 24},
      {"a quiet rook move", BoardMove(5, 8, 5, 5, HI | kSente), Squares(4, 4, 5, 5)},
      {"an answer elsewhere", BoardMove(5, 6, 5, 4, GI | kSente), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ThreatLineSquares(c.own, recapture), c.word) << c.what;
  EngineMove pass{};
  pass.from_x = pass.to_x = kPassX;
  EXPECT_EQ(ThreatLineSquares(pass, recapture), 0);
  EXPECT_EQ(ThreatLineSquares(cases[0].own, pass), 0);
}

TEST(ThreatWord, AcrossAPass) {
  // Sente's silver took a pawn on 5e (four plies up), gote moved its gold to
  // 4d (three up), sente passed, the gold took on 5e.
  const EngineMove x = BoardMove(5, 6, 5, 5, GI | kSente, FU | kGote);
  const EngineMove y = BoardMove(4, 3, 4, 4, KI | kGote);
  const EngineMove last = BoardMove(4, 4, 5, 5, KI | kGote, GI | kSente);
  EXPECT_EQ(SetThreatWord(x, y, last), Squares(4, 4, 5, 5));
  EXPECT_EQ(SetThreatWord(x, BoardMove(4, 3, 4, 4, KI | kGote, FU | kSente), last), 0);  // y captured
  EXPECT_EQ(SetThreatWord(x, BoardMove(3, 3, 3, 4, KI | kGote), last), 0);  // last does not start on y's target
}

// Sente's rook on 5i behind its silver on 5g; the silver takes the pawn on
// 4f and gote's silver takes back: the rook's file opens up to gote's pawn.
TEST(ThreatWord, SignatureListsTheOpenedFile) {
  ResetAttackChanges();
  EnginePosition pos = PositionFromSfen("3k5/9/4p4/9/4s4/5p3/4S4/9/3KR4 b - 1");
  EngineMove take{}, back{};
  for (const EngineMove& m : engine_test::LegalMoves(pos)) {
    if (m.from_x == 5 && m.from_y == 7 && m.to_x == 4 && m.to_y == 6) take = m;
  }
  ASSERT_EQ(take.to_x, 4);
  MakeMove(pos, take, true);
  for (const EngineMove& m : engine_test::LegalMoves(pos)) {
    if (m.from_x == 5 && m.from_y == 5 && m.to_x == 4 && m.to_y == 6) back = m;
  }
  ASSERT_EQ(back.to_x, 4);
  MakeMove(pos, back, true);
  const int word = ThreatSignaturePly(pos, take, back);
  EXPECT_EQ(word, Squares(5, 5, 4, 6));
  for (int y = 3; y <= 7; ++y) EXPECT_TRUE(IsThreatLineSquare(5, y)) << y;  // up to and with the pawn on 5c
  EXPECT_FALSE(IsThreatLineSquare(5, 2));
  EXPECT_FALSE(IsThreatLineSquare(5, 8));
  UnmakeMove(pos, back, true);
  UnmakeMove(pos, take, true);
}

// The recapture square 5e; a sente pawn on file 2 opens rank 5 for the rook
// behind it, against gote's pawn on 2d.
TEST(ThreatWord, PawnSupportingTheRookFile) {
  ResetAttackChanges();
  ThreatWord = Squares(6, 4, 5, 5);
  EnginePosition push = PositionFromSfen("4k4/9/9/7p1/4s4/7P1/9/7R1/4K4 b - 1");
  const int pawn = push.ban[2][6];
  EXPECT_EQ(ThreatRelevantMove(push, nullptr, pawn, 0, 0, 2, 5, 0), 1);
  // Blocked rank: nothing.
  EnginePosition blocked = PositionFromSfen("4k4/9/9/7p1/4sG3/7P1/9/7R1/4K4 b - 1");
  EXPECT_EQ(ThreatRelevantMove(blocked, nullptr, blocked.ban[2][6], 0, 0, 2, 5, 0), 0);
  // Dropped there, as many attackers as gote's suffice.
  EnginePosition drop = PositionFromSfen("4k4/9/9/7p1/4s4/9/9/7R1/4K4 b P 1");
  const int top = drop.HandStack[HandStackTop(drop, FU)];
  EXPECT_EQ(ThreatRelevantMove(drop, nullptr, top, 0, 1, 2, 5, 0), 1);
  ThreatWord = 0;
}

TEST(ThreatWord, DropsByTheWordsOwnTerms) {
  ResetAttackChanges();
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/4s4/9/9/9/4K4 b GP 1");
  ThreatWord = Squares(4, 4, 5, 5) | KI << 16 | 3 << 24;
  EXPECT_EQ(ThreatRelevantPiece(pos, KI, 0, 1, 8, 8), 1);  // the kind that was taken
  EXPECT_EQ(ThreatRelevantPiece(pos, FU, 0, 1, 3, 8), 1);  // a pawn on the pushed file
  EXPECT_EQ(ThreatRelevantPiece(pos, FU, 0, 1, 7, 8), 0);
  ThreatWord = 0;
}

}  // namespace
