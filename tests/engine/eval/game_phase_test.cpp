// How far the game has gone: srate from the position and the side to move's
// strategy, and the phase it gives.
#include "engine/eval/game_phase.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

TEST(CalcSrate, CountsHandsContactsAndAdvancedPieces) {
  struct Case {
    const char* sfen;
    int sente, gote;  // the strategies
    int srate;
  };
  const Case cases[] = {
      // Nothing in hand, nothing in the enemy camp, no pawns in contact.
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 0, 0, 0},
      // Two pawns facing each other count once each: 0.5 x 2.
      {"lnsgkgsnl/1r5b1/pppp1pppp/4p4/4P4/9/PPPP1PPPP/1B5R1/LNSGKGSNL b - 1", 0, 0, 1},
      // One pawn in hand is half a point, truncated away.
      {"lnsgkgsnl/1r5b1/pppp1pppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b P 1", 0, 0, 0},
      // Bishops in hand count one each, unless the side to move plays 2 or 10.
      {"lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1", 1, 0, 2},
      {"lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1", 2, 0, 0},
      {"lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1", 10, 0, 0},
      {"lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1", 0, 2, 2},
      {"lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL w Bb 1", 0, 2, 0},
      // Other pieces in hand count three each.
      {"lnsgkg1nl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKG1NL b Ss 1", 0, 0, 6},
      // A pawn in the enemy camp: half a point as a pawn, one as an advanced piece.
      {"lnsgkgsnl/1r5b1/pppp1pppp/9/9/9/PPPP1PPPP/1B5R1/LNSGKGSNL b 2p 1", 0, 0, 1},
      {"lnsgkgsnl/1r5b1/ppPp1pppp/9/9/9/PP1P1PPPP/1B5R1/LNSGKGSNL b 2p 1", 0, 0, 2},
      // A promoted piece anywhere, or a king in the enemy camp: three.
      {"4k4/9/9/9/9/9/4+P4/9/4K4 b - 1", 0, 0, 3},
      {"4k4/9/4K4/9/9/9/9/9/9 b - 1", 0, 0, 3},
      // Never above 45, however much is promoted.
      {"4k4/9/9/9/+P+P+P+P+P+P+P+P+P/+p+p+p+p+p+p+p+p+p/9/9/4K4 b - 1", 0, 0, 45},
  };
  for (const Case& c : cases) {
    const int strategies[2] = {c.sente, c.gote};
    EXPECT_EQ(CalcSrate(PositionFromSfen(c.sfen), strategies), c.srate) << c.sfen << " " << c.sente << "/" << c.gote;
  }
}

TEST(PhaseOfSrate, OpeningMiddleGameEndgame) {
  const int phases[][2] = {{0, 0}, {3, 0}, {4, 1}, {11, 1}, {12, 2}, {45, 2}};
  for (const auto& [srate, phase] : phases) EXPECT_EQ(PhaseOfSrate(srate), phase) << srate;
}

}  // namespace
