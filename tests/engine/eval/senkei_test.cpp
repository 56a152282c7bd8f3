/*
 * Pins down how a side's strategy number is chosen. The rook's place relative to its king is
 * checked first, then the choice itself from the position, a book-line mask, the current strategy
 * and a mask of allowed ones, then the random draw, and last the masks of some game types. The
 * tables carry a reason with each case, printed when it fails. The draws read a shared random
 * state, so the tests that depend on them set the seed again just before the call they check.
 */
#include "engine/eval/senkei.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/position/position_key.h"
#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

constexpr const char* kStart = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";
// Bit n of a mask stands for strategy n. This mask has bit 1 but not bit 3, the next one bit 3 but
// not bit 1, which is why passing them as the allowed mask turns the result for the starting
// position from 1 to 3. Both contain bits 11 to 15.
constexpr uint32_t kIbishaType = 0x8FAD3;
constexpr uint32_t kFuribishaType = 0x5F92C;

// Files count from the side's own right, so gote's rook on the board's file 4 stands on its file 6
// (10 - 4) and gives 1, as sente's does on file 6. If the king or the rook is off the board the
// answer is 0.
TEST(RookPlacement, ByTheKingAndTheRookFile) {
  const struct {
    const char* sfen;
    int side, placement;
    const char* why;
  } cases[] = {
      {kStart, 0, 0, "static rook"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B1R5/LNSGKGSNL b - 1", 0, 1, "rook to file 6, king on file 5"},
      {"lnsgkgsnl/7b1/pppp1pppp/4r4/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 1, 2,
       "rook on file 5, king on its back rank"},
      {"lnsg1gsnl/4k2b1/pppp1pppp/4r4/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 1, 0, "king off its back rank"},
      {"lnsgkgsnl/5r1b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 1, 1, "gote's rook to its file 6"},
      {"lnsgkgsnl/5r1b1/ppppppppp/9/9/9/PPPPPPPPP/1B3R3/LNSG1GSNL b - 1", 0, 0, "no king on the board"},
      {"lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b r 1", 1, 0, "no rook on the board"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B2R1K2/LNSG1GSNL b - 1", 0, 2, "king on the right, rook on file 5"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B4KR1/LNSG1GSNL b - 1", 0, 0, "rook right of the king"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1BR3K2/LNSG1GSNL b - 1", 0, 1, "rook left of the king"},
  };
  for (const auto& c : cases) EXPECT_EQ(RookPlacement(PositionFromSfen(c.sfen), c.side), c.placement) << c.why;
}

// The strategy is chosen for the side to move: the same rook and lance handicap board gives 1 with
// sente to move and 14 with gote to move. No seed is set here, so a case whose answer is drawn at
// random would depend on what ran before it; that branch has its own test below.
TEST(ChooseSenkei, ByPositionMasksAndCurrentStrategy) {
  const struct {
    const char* sfen;
    uint32_t bookLine;
    int current;
    uint32_t allowed;
    int expected;
    const char* why;
  } cases[] = {
      {kStart, kAllSenkeiMask, 0, kAllSenkeiMask, 1, "untouched board: Yagura"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", kAllSenkeiMask, 0, kAllSenkeiMask, 1,
       "the second player alike"},
      {kStart, kAllSenkeiMask, 0, kFuribishaType, 3, "static rook not allowed, rook still home"},
      {kStart, kAllSenkeiMask, 0, kIbishaType, 1, "static rook allowed"},
      {kStart, kAllSenkeiMask, 12, kAllSenkeiMask, 12, "12 never changes"},
      {kStart, SenkeiBit(15) | SenkeiBit(14), 1, kAllSenkeiMask, 14, "a handicap book line"},
      {kStart, kAllSenkeiMask, 10, kAllSenkeiMask, 10, "other strategies stay"},
      // Handicaps: the second player's pieces are missing.
      {"lnsgkgsn1/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", kAllSenkeiMask, 0, kAllSenkeiMask, 1,
       "rook and lance handicap, receiver to move"},
      {"lnsgkgsn1/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", kAllSenkeiMask, 0, kAllSenkeiMask, 14,
       "rook and lance handicap, giver to move"},
      {"lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", kAllSenkeiMask, 0, kAllSenkeiMask, 13,
       "two-piece handicap, receiver"},
      {"lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", kAllSenkeiMask, 0, kAllSenkeiMask, 12,
       "two-piece handicap, giver"},
      {"lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", kAllSenkeiMask, 0, kAllSenkeiMask, 15,
       "rook handicap, receiver"},
      {"lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", kAllSenkeiMask, 0, kAllSenkeiMask, 14,
       "rook handicap, giver"},
      // Yagura against a ranging rook: the castle not begun, then begun.
      {"lnsgkgsnl/5r1b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", kAllSenkeiMask, 1, SenkeiBit(7), 7,
       "gold still on 6-9: chosen against the ranging rook"},
      {"lnsgkgsnl/5r1b1/ppppppppp/9/9/2P6/PPSPPPPPP/1B5R1/LN1GKGSNL b - 1", kAllSenkeiMask, 1, kAllSenkeiMask, 5,
       "silver on 7-7: Funagakoi"},
      {"lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1", kAllSenkeiMask, 1, kAllSenkeiMask, 2,
       "both bishops in hands"},
      {"lnsgkgsnl/5r1b1/ppppppppp/9/9/9/PPPPPPPPP/1B1R5/LNSGKGSNL b - 1", kAllSenkeiMask, 3, kAllSenkeiMask, 6,
       "both rooks ranged, Mino silver and gold home: both ranging"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B1R5/LNSGKGSNL b - 1", kAllSenkeiMask, 3, kAllSenkeiMask, 3,
       "opponent static: Shikenbisha Mino stays"},
      {"ln1gkgsnl/1r1s3b1/ppppppppp/9/9/9/PPPPPPPPP/1B1R5/LNSGKGSNL b - 1", kAllSenkeiMask, 6, kAllSenkeiMask, 3,
       "opponent's rook home with its silver on 6-2"},
      {kStart, kAllSenkeiMask, 6, kAllSenkeiMask, 6, "opponent's rook home alone"},
      {"lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b r 1", kAllSenkeiMask, 0, kAllSenkeiMask, 10,
       "a rook off the board: Nakazumai"},
      {"lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/LB5R1/KNSG1GSNL b r 1", kAllSenkeiMask, 0, kAllSenkeiMask, 8,
       "a rook off the board, king in the corner behind its lance"},
      {kStart, SenkeiBit(5), 0, kAllSenkeiMask, 5, "a book line without both 1 and 3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseSenkei(PositionFromSfen(c.sfen), c.bookLine, c.current, c.allowed), c.expected) << c.why;
  }
}

// The draw is among the strategies in both masks. If they share none it falls back to the first
// mask, so the result can lie outside the allowed one: 3, 9 or 17 when only 1 is allowed. An empty
// first mask gives 0.
TEST(ChooseSenkeiRandom, DrawsFromTheCommonStrategiesElseTheMaskAlone) {
  const uint32_t book = SenkeiBit(3) | SenkeiBit(9) | SenkeiBit(17);
  constexpr int kBook[] = {3, 9, 17};
  constexpr int kCommon[] = {9, 17};
  for (uint32_t seed = 1; seed < 40; ++seed) {
    // Seeding twice replays the same number, once for the expectation and once for the call. Its
    // low 16 bits modulo the number of candidates index them in ascending order, so a remainder of
    // 1 picks 9 out of 3, 9 and 17.
    SetRandomSeed(seed);
    const unsigned r = (NextRandom() & 0xFFFF) % 3;
    SetRandomSeed(seed);
    EXPECT_EQ(ChooseSenkeiRandom(book, SenkeiBit(1)), kBook[r]) << "no common strategy";
    SetRandomSeed(seed);
    const unsigned r2 = (NextRandom() & 0xFFFF) % 2;
    SetRandomSeed(seed);
    EXPECT_EQ(ChooseSenkeiRandom(book, SenkeiBit(9) | SenkeiBit(17)), kCommon[r2]);
  }
  EXPECT_EQ(ChooseSenkeiRandom(0, kAllSenkeiMask), 0);
}

// Remainders 0, 1 and 2 give strategy 3, remainder 3 gives 9 and remainder 4 gives 4, so 3 is the
// usual outcome. The whole random number is reduced here, without the cut to 16 bits that
// ChooseSenkeiRandom makes.
TEST(ChooseSenkei, RangingRookAgainstStaticRookDraws) {
  const EnginePosition pos = PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B1R5/LNSGKGSNL b - 1");
  for (uint32_t seed = 1; seed < 20; ++seed) {
    SetRandomSeed(seed);
    const uint32_t r = NextRandom() % 5;
    SetRandomSeed(seed);
    EXPECT_EQ(ChooseSenkei(pos, kAllSenkeiMask, 0, kAllSenkeiMask), r == 3 ? 9 : r == 4 ? 4 : 3);
  }
}

TEST(AllowedSenkeiMask, ByGameType) {
  EXPECT_EQ(AllowedSenkeiMaskForType(0), kAllSenkeiMask);
  EXPECT_EQ(AllowedSenkeiMaskForType(2), kFuribishaType);
  // 0xF800 is bits 11 to 15, so this type permits strategies 1, 11 to 15 and 31.
  EXPECT_EQ(AllowedSenkeiMaskForType(3), SenkeiBit(1) | 0xF800 | SenkeiBit(31));
  EXPECT_EQ(AllowedSenkeiMaskForType(9), SenkeiBit(7) | SenkeiBit(10));
  EXPECT_EQ(AllowedSenkeiMaskForType(20), kAllSenkeiMask);
}

}  // namespace
