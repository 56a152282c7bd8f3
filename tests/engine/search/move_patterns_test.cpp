// Pattern tests on the moves just played along the search line.
#include <gtest/gtest.h>

#include "engine/eval/positional_eval.h"
#include "engine/search/move_patterns.h"
#include "tests/engine/application_rules.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"

namespace {

using engine_test::BoardMove;
using engine_test::PassMove;
using engine_test::PositionFromSfen;

constexpr uint8_t kSente = 0x20, kGote = 0x40;

TEST(MovePatterns, OpeningCodes) {
  // Gote's silver advanced from rank 5 to rank 6: sente's node sees it.
  SearchLine[2].move = BoardMove(4, 5, 4, 6, GI | kGote);
  EXPECT_EQ(OpeningPatternCode(&SearchLine[2], 2, 0), SilverAdvanceHint(4, 6));
  // After a pass, sente's own advance to rank 4 one ply earlier.
  SearchLine[1].move = BoardMove(6, 5, 6, 4, GI | kSente);
  SearchLine[2].move = PassMove();
  EXPECT_EQ(OpeningPatternCode(&SearchLine[2], 2, 0), SilverAdvanceHint(6, 4));
  // A quiet move after a knight's jump to rank 5.
  SearchLine[1].move = BoardMove(7, 7, 6, 5, KE | kSente);
  SearchLine[2].move = BoardMove(3, 3, 3, 4, FU | kGote);
  EXPECT_EQ(OpeningPatternCode(&SearchLine[2], 2, 0), KnightJumpHint(6));
  SearchLine[2].move = BoardMove(3, 3, 3, 4, FU | kGote, FU | kSente);  // a capture
  EXPECT_EQ(OpeningPatternCode(&SearchLine[2], 2, 0), kNoHint);
}

TEST(MovePatterns, RecentPawnExchanges) {
  // Pawns went to 5e in turn, each taking the one before.
  SearchLine[1].move = BoardMove(5, 6, 5, 5, FU | kSente, FU | kGote);  // X
  SearchLine[2].move = BoardMove(5, 4, 5, 5, FU | kGote, FU | kSente);  // O (the side's own)
  SearchLine[3].move = BoardMove(5, 6, 5, 5, FU | kSente, FU | kGote);  // L
  EXPECT_EQ(RecentMovePattern(&SearchLine[4], 4, PassMove()), 2);
  // The same square again with a pawn: skipped at the frontier.
  EXPECT_EQ(RecentMovePattern(&SearchLine[4], 4, BoardMove(5, 4, 5, 5, FU | kGote, FU | kSente)), 1);
  EXPECT_EQ(RecentMovePattern(&SearchLine[4], 4, BoardMove(2, 2, 2, 3, HI | kGote)), 0);
}

TEST(MovePatterns, ThreatRelevanceOfAMove) {
  // Gote's last move went to 5f; sente taking back there is no new threat.
  EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/4s4/4G4/9/4K4 b - 1");
  SearchLine[0].move = BoardMove(5, 5, 5, 6, GI | kGote);
  SearchLine[1].move = PassMove();
  EXPECT_EQ(ClassifyThreatMove(pos, &SearchLine[1], 1, BoardMove(5, 7, 5, 6, KI | kSente, GI | kGote)), 0);
  // The attacked gold stepping aside would be lost: no threat either.
  EXPECT_EQ(ClassifyThreatMove(pos, &SearchLine[1], 1, BoardMove(5, 7, 4, 7, KI | kSente)), 0);
  // A king move elsewhere may start one.
  EXPECT_EQ(ClassifyThreatMove(pos, &SearchLine[1], 1, BoardMove(5, 9, 4, 8, OU | kSente)), 1);
}

TEST(MovePatterns, PawnPushUnderASlider) {
  // Sente pushes 2f2e, backed by its gold, into gote's rook line: the rook
  // on 2c is the one slider the pawn would block.
  EnginePosition pos = PositionFromSfen("4k4/9/7r1/9/9/6GP1/9/7R1/4K4 b - 1");
  SearchLine[1].move = BoardMove(5, 1, 4, 1, OU | kGote);
  EXPECT_EQ(ClassifyThreatMove(pos, &SearchLine[2], 2, BoardMove(2, 6, 2, 5, FU | kSente)), 23);
  // Without the gold the pawn alone covers 2e: a threat of its own.
  EnginePosition alone = PositionFromSfen("4k4/9/7r1/9/9/7P1/9/7R1/4K4 b - 1");
  EXPECT_EQ(ClassifyThreatMove(alone, &SearchLine[2], 2, BoardMove(2, 6, 2, 5, FU | kSente)), 1);
  // At ply 1 the rook behind the pushed pawn makes it no threat.
  SearchLine[0].move = BoardMove(5, 1, 4, 1, OU | kGote);
  EXPECT_EQ(ClassifyThreatMove(pos, &SearchLine[1], 1, BoardMove(2, 6, 2, 5, FU | kSente)), 0);
}

}  // namespace
