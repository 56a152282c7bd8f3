/*
 * Checks the shogi rules of Kyokumen: move classes, move generation, check, pawn-drop mate,
 * entering-king declarations and edited positions. Most tests run a table of SFEN positions with
 * expected answers and print the failing SFEN. Moves are written in USI and parsed against the
 * position they are played in. The closing test needs no expected numbers, since it compares move
 * counts with those of a separately written brute-force mover.
 */
#include <gtest/gtest.h>

#include "record/kyokumen.h"
#include "tests/record/board_test_support.h"
#include "tests/record/brute_force_mover.h"
#include "tools/devkit/perft.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

using namespace koma;

using board_test::FromSfen;

// Without strict, the result is the promotion class whatever the move's own promotion mark says.
// With strict, the mark must fit the class: 5b5a by a pawn is kMustPromote when not strict and
// kIllegal when strict.
int Check(const char* sfen, const char* usi, bool strict) {
  const Kyokumen k = FromSfen(sfen);
  Sashite s;
  EXPECT_TRUE(devkit::ParseUsiMove(k, usi, s)) << usi;
  return k.CheckSashite(s, strict);
}

// USI counts files from the right and ranks from a at the top. The knight on 3g lands on 2e, rank
// 5, outside the camp, and cannot promote. From 3e it reaches 2c, rank 3, and may. From 3d it
// reaches 2b, where an unpromoted knight could never move again, and must.
TEST(CheckSashite, PromotionClassesAndGeometry) {
  struct Case {
    const char* sfen;
    const char* move;
    bool strict;
    int expected;
  } cases[] = {
      {"4k4/9/9/9/9/9/6N2/9/4K4 b - 1", "3g2e", false, kCannotPromote},
      {"4k4/9/9/9/6N2/9/9/9/4K4 b - 1", "3e2c", false, kMayPromote},
      {"4k4/9/9/6N2/9/9/9/9/4K4 b - 1", "3d2b+", true, kMustPromote},
      {"4k4/9/9/6N2/9/9/9/9/4K4 b - 1", "3d2b", true, kIllegal},
      {"4k4/9/6S2/9/9/9/9/9/4K4 b - 1", "3c2d", false, kMayPromote},  // silver backs out of the camp
      {"4k4/9/6G2/9/9/9/9/9/4K4 b - 1", "3c3b", false, kCannotPromote},
      {"4k4/9/6G2/9/9/9/9/9/4K4 b - 1", "3c3b+", true, kIllegal},
      {"4k4/4P4/9/9/9/9/9/9/4K4 b - 1", "5b5a", true, kIllegal},  // pawn must promote on rank 1
      {"4k4/4P4/9/9/9/9/9/9/4K4 b - 1", "5b5a", false, kMustPromote},
      {"4k4/9/9/9/9/9/4p4/9/L3K4 b - 1", "9i9a+", true, kMustPromote},
      {"4k4/9/9/9/9/9/9/p8/L3K4 b - 1", "9i9a+", true, kIllegal},        // lance cannot jump
      {"4k4/9/9/9/9/9/9/L8/4K4 b - 1", "9h9i", false, kIllegal},         // lance backwards
      {"4k4/9/9/9/9/9/9/R8/4K4 b - 1", "9h8g", false, kIllegal},         // rook diagonal step
      {"4k4/9/9/9/9/9/9/+R8/4K4 b - 1", "9h8g", false, kCannotPromote},  // dragon diagonal step
      {"4k4/9/9/9/9/9/9/+R8/4K4 b - 1", "9h9b", false, kCannotPromote},
      {"4k4/9/9/9/9/9/9/9/B3K4 b - 1", "9i5e", false, kCannotPromote},
      {"4k4/9/9/9/9/9/9/9/B3K4 b - 1", "9i3c+", true, kMayPromote},
      {"4k4/9/9/9/9/9/9/9/4K4 b P 1", "P*5a", false, kIllegal},
      {"4k4/9/9/9/9/9/9/9/4K4 b N 1", "N*5b", false, kIllegal},
      {"4k4/9/9/9/9/9/9/9/4K4 b N 1", "N*5c", false, kCannotPromote},
      {"4k4/9/9/9/9/9/4P4/9/4K4 b P 1", "P*5e", false, kIllegal},         // 二歩
      {"4k4/9/9/9/9/9/4+P4/9/4K4 b P 1", "P*5e", false, kCannotPromote},  // と does not count
      {"4k4/9/9/9/9/9/9/9/4K4 w p 1", "P*5i", false, kIllegal},           // gote's last rank is 9
      {"4k4/9/9/9/9/9/9/9/4K4 w n 1", "N*5g", false, kCannotPromote},
      {"4k4/9/9/9/9/9/9/9/4K4 w - 1", "5a5b", false, kCannotPromote},
      {"4k4/9/9/9/9/9/9/9/4K4 w - 1", "5i5h", false, kIllegal},  // not gote's turn for 5i
  };
  for (const Case& c : cases) EXPECT_EQ(Check(c.sfen, c.move, c.strict), c.expected) << c.sfen << " " << c.move;
}

TEST(GenerateSashite, StartAndFilters) {
  Kyokumen k;
  k.Init(0);
  Sashite moves[kSashiteListCapacity];
  // The even start has 30 legal moves, and with every filter open none may be dropped.
  EXPECT_EQ(
      k.GenerateSashite(moves, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece, kAnyFilter, kAnyFilter, 0),
      30);
  // The pawn on 7b can only go to 7a, where it must promote. Asking for unpromoted moves therefore
  // finds nothing, and opening that filter finds the one promotion.
  const Kyokumen pawnOnTwo = FromSfen("4k4/2P6/9/9/9/9/9/9/4K4 b - 1");
  int n = pawnOnTwo.GenerateSashite(moves, 7, 2, kAnyFilter, kAnyFilter, kAnyPiece, kAnyFilter, 0, 0);
  EXPECT_EQ(n, 0);
  n = pawnOnTwo.GenerateSashite(moves, 7, 2, kAnyFilter, kAnyFilter, kAnyPiece, kAnyFilter, kAnyFilter, 0);
  // The array still holds moves of the earlier call, so moves[0] means something only once the
  // count is known to be 1.
  ASSERT_EQ(n, 1);
  EXPECT_EQ(moves[0].promote, 1);

  // Drops only, only to 5e, only gold: one move.
  const Kyokumen hands = FromSfen("4k4/9/9/9/9/9/9/9/4K4 b GSP 1");
  // Origin file 11 selects sente's hand. Gold, silver and pawn could each be dropped on 5e, and
  // the piece filter leaves the gold. In the expected move the second field holds the dropped
  // kind, as a drop has no origin rank.
  n = hands.GenerateSashite(moves, 11, kAnyFilter, 5, 5, kKin, kAnyFilter, kAnyFilter, 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(moves[0], Sashite(11, kKin, 5, 5, kKin, 0, 0, 0));
  // Captures of the king only (captured filter 8): none here.
  EXPECT_EQ(hands.GenerateSashite(moves, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece, 8, kAnyFilter, 0),
            0);
}

TEST(GenerateSashite, StopsAtTheCapacity) {
  // Many drops and moves: far more than a small list holds.
  const Kyokumen k = FromSfen("4k4/9/9/9/9/9/9/9/4K4 b RBGSNLP 1");
  Sashite all[kSashiteListCapacity];
  const int total =
      k.GenerateSashite(all, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece, kAnyFilter, kAnyFilter, 0);
  // Rook, bishop, gold and silver can each be dropped on the 79 empty squares, which makes 316
  // moves before any other is counted.
  EXPECT_GT(total, 100);
  Sashite few[10];
  // Marks the element just behind the nine-element span, so a write past the capacity shows up as
  // a changed kind.
  few[9].kind = 99;
  EXPECT_EQ(k.GenerateSashite(std::span<Sashite>(few, 9), kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece,
                              kAnyFilter, kAnyFilter, 0),
            9);
  EXPECT_EQ(few[9].kind, 99);
  // The short list must be the beginning of the full one: the capacity cuts off the end and does
  // not change the order.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(few[i], all[i]);
}

TEST(IsOute, AttacksFromEveryKindOfPiece) {
  struct Case {
    const char* sfen;
    // The side whose king is examined, 0 for sente and 1 for gote. It is independent of the turn:
    // the rows for gote's king also have sente to move.
    int side;
    bool check;
  } cases[] = {
      {"4k4/9/9/9/9/9/9/9/4K4 b - 1", 0, false},
      {"4k4/9/9/9/9/9/9/4p4/4K4 b - 1", 0, true},
      {"4k4/9/9/9/9/9/9/3p5/4K4 b - 1", 0, false},  // a pawn does not attack diagonally
      {"4k4/9/9/9/9/9/3n5/9/4K4 b - 1", 0, true},
      {"4k4/9/9/9/9/9/9/9/l3K4 b - 1", 0, false},  // lance on the rank
      {"4k4/9/9/9/4l4/9/9/9/4K4 b - 1", 0, true},
      {"4k4/9/9/9/4l4/9/4P4/9/4K4 b - 1", 0, false},  // blocked
      {"4k4/9/9/9/9/9/9/9/r3K4 b - 1", 0, true},
      {"4k4/9/9/9/b8/9/9/9/4K4 b - 1", 0, true},
      {"4k4/9/9/9/9/9/9/9/4K+b3 b - 1", 0, true},  // horse's step
      {"4k4/9/9/9/9/9/9/5s3/4K4 b - 1", 0, true},
      {"4k4/9/9/9/9/9/9/9/4Ks3 b - 1", 0, false},  // silver does not attack sideways
      {"4k4/9/9/9/9/9/9/9/4K+s3 b - 1", 0, true},
      {"4k4/4P4/9/9/9/9/9/9/4K4 b - 1", 1, true},  // gote's king attacked by sente's pawn
      {"4k4/4L4/9/9/9/9/9/9/4K4 b - 1", 1, true},
      {"4k4/9/9/9/9/9/9/9/9 b - 1", 0, false},  // no king
  };
  for (const Case& c : cases) EXPECT_EQ(FromSfen(c.sfen).IsOute(c.side), c.check) << c.sfen;
}

// In the mating row the gold on 1c guards the pawn dropped on 1b, and gote's own knight and pawn
// fill 2a and 2b. The knight can take the gold, but the pawn still gives check.
TEST(Uchifuzume, PawnDropMateAndLookalikes) {
  struct Case {
    const char* sfen;
    const char* move;
    bool uchifuzume;
  } cases[] = {
      {"4k4/9/4G4/9/9/9/9/9/4K4 b P 1", "P*5b", false},    // check, but the king steps aside
      {"7nk/7p1/8G/9/9/9/9/9/4K4 b P 1", "P*1b", true},    // protected, every escape blocked
      {"7nk/7p1/9/9/9/9/9/9/4K4 b P 1", "P*1b", false},    // unprotected: the king captures
      {"7nk/7p1/8P/8L/9/9/9/9/4K4 b - 1", "1c1b", false},  // a pawn move that mates is no drop
  };
  for (const Case& c : cases) {
    Kyokumen k = FromSfen(c.sfen);
    Sashite s;
    ASSERT_TRUE(devkit::ParseUsiMove(k, c.move, s)) << c.move;
    // Move may itself refuse the move, which is accepted only where no pawn-drop mate is expected.
    // Otherwise k is now the position after the move, and IsUchifuzume gets the move as well, so
    // that it can tell a drop from a pawn step.
    if (!k.Move(s)) {
      EXPECT_FALSE(c.uchifuzume) << c.sfen;
      continue;
    }
    EXPECT_EQ(k.IsUchifuzume(s), c.uchifuzume) << c.sfen << " " << c.move;
  }
}

TEST(HasLegalSashite, MateAndEscape) {
  // The gold on 5b covers every square beside the king and is itself guarded from 5c. In the next
  // position that guard is gone and the king can capture.
  EXPECT_FALSE(FromSfen("4k4/4G4/4G4/9/9/9/9/9/4K4 w - 1").HasLegalSashite());
  EXPECT_TRUE(FromSfen("4k4/4G4/9/9/9/9/9/9/4K4 w - 1").HasLegalSashite());
}

// Rook and bishop count 5, other pieces 1, the king nothing. In the row without rb in gote's hand,
// ten pawns, four golds and three silvers give 17, and the rook and bishop left in the box add 10,
// making 27. With threshold 27 that wins for gote but is one short for sente.
TEST(NyugyokuPoints, DeclarationCounts) {
  struct Case {
    const char* sfen;
    int threshold;
    int result;
    int points;
  } cases[] = {
      // King and nine pieces in the camp: not enough pieces.
      {"PPPPPPPPP/4K4/9/9/9/9/9/9/4k4 b RB 1", 27, kNyugyokuNone, -1},
      // King and ten pawns (10 points) with 17 in hand: exactly 27.
      {"PPPPPPPPP/3PK4/9/9/9/9/9/9/4k4 b RB4G3S 1", 27, kNyugyokuShort, 27},
      {"PPPPPPPPP/3PK4/9/9/9/9/9/9/4k4 b RB4G3S 1", 24, kNyugyokuDraw, 27},
      {"PPPPPPPPP/3PK4/9/9/9/9/9/9/4k4 b RB4G4S4N 1", 27, kNyugyokuSenteWins, 32},
      {"PPPPPPPPP/3PK4/9/9/9/9/9/9/4k4 b RB4G4S4N 1", 24, kNyugyokuSenteWins, 32},
      {"PPPPPPPPP/3PK4/9/9/9/9/9/9/4k4 b 3G 1", 27, kNyugyokuNone, 13},
      // Gote with 27: enough under the 27-point rule. The box counts for gote.
      {"4K4/9/9/9/9/9/9/3pk4/ppppppppp w rb4g3sRBS4N4L8P 1", 27, kNyugyokuGoteWins, 27},
      {"4K4/9/9/9/9/9/9/3pk4/ppppppppp w 4g3sRBS4N4L8P 1", 27, kNyugyokuGoteWins, 27},
      {"4K4/9/9/9/9/9/9/3pk4/ppppppppp w 4g3sRBS4N4L8P 1", 24, kNyugyokuDraw, 27},
      {"PPPPPPPPP/3PK3r/9/9/9/9/9/9/4k4 b - 1", 27, kNyugyokuNone, -1},  // in check
  };
  for (const Case& c : cases) {
    // Starts at 0 so that the expected -1 must come from the call. It marks a declaration that
    // fails before the count, by check or too few pieces, while a low score such as 13 is still
    // reported.
    int points = 0;
    EXPECT_EQ(FromSfen(c.sfen).NyugyokuPoints(c.threshold, &points), c.result) << c.sfen;
    EXPECT_EQ(points, c.points) << c.sfen;
  }
}

TEST(CheckHaichi, AcceptsAndRefusesEditedPositions) {
  struct Case {
    const char* sfen;
    int teaiwari;  // -1: as recounted
    int valid;
  } cases[] = {
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", -1, 1},
      {"4k4/9/9/9/9/9/9/9/9 b G 1", 0x400, 1},   // mate problem: gote's king only
      {"4k4/9/9/9/9/9/9/9/9 b G 1", 0x800, 0},   // no sente king
      {"4k4/9/9/9/9/9/P8/P8/4K4 b - 1", -1, 0},  // 二歩
      {"4k4/9/9/9/9/9/P8/+P8/4K4 b - 1", -1, 1},
      {"P3k4/9/9/9/9/9/9/9/4K4 b - 1", -1, 0},  // pawn on the last rank
      {"4k4/N8/9/9/9/9/9/9/4K4 b - 1", -1, 0},
      {"4k4/9/9/9/9/9/9/n8/4K4 b - 1", -1, 0},
      {"4k4/4R4/9/9/9/9/9/4r4/4K4 b - 1", -1, 0},  // both kings in check
      {"4k4/4R4/9/9/9/9/9/9/4K4 b - 1", -1, 1},    // one king in check
  };
  for (const Case& c : cases) {
    Kyokumen k = FromSfen(c.sfen);
    // Two rows share one board without a sente king and differ in this value alone, so it decides
    // whether the missing king is accepted.
    if (c.teaiwari >= 0) k.teaiwari = c.teaiwari;
    EXPECT_EQ(k.CheckHaichi(), c.valid) << c.sfen;
  }
  // Boards no SFEN reader would accept.
  Kyokumen k;
  k.Init(0);
  k.mochigoma[0][kOu] = 1;
  EXPECT_EQ(k.CheckHaichi(), 0) << "king in hand";
  // Each edit starts again from the even position, so that the refusal comes from that edit and
  // not from the one before.
  k.Init(0);
  k.At(5, 5) = kOu;
  EXPECT_EQ(k.CheckHaichi(), 0) << "two sente kings";
  k.Init(0);
  k.mochigoma[1][kKaku] = 1;
  EXPECT_EQ(k.CheckHaichi(), 0) << "three bishops";
}

// Takes the last of the counts, the one for the full depth, to set against brute_force::Perft.
uint64_t Perft(const Kyokumen& k, int depth) { return devkit::PerftCounts(k, depth).back(); }

TEST(LegalMoves, AgreeWithAnIndependentMover) {
  std::vector<Kyokumen> positions;
  for (int handicap : {0x000, 0x001, 0x300, 0x3FF}) {
    Kyokumen k;
    k.Init(handicap);
    positions.push_back(k);
  }
  for (const char* sfen : {
           "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
           "4k4/9/4P4/9/9/9/9/9/4K4 b 2GSNLP 1",  // pawn-drop mate candidates
           "8l/1k7/1pp6/9/9/9/6PP1/7K1/8L b RBGSNLPrbgsnlp 1",
           "ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1",
       }) {
    Kyokumen k;
    ASSERT_TRUE(devkit::ParseSfen(sfen, k)) << sfen;
    positions.push_back(k);
  }
  for (const Kyokumen& k : positions) {
    // Two plies cover the side to move and every reply, so both colours' moves are generated from
    // each position. The even start gives 30 * 30 = 900.
    const int depth = 2;
    EXPECT_EQ(Perft(k, depth), brute_force::Perft(k, depth)) << devkit::ToSfen(k);
  }
  // A third ply, where the first side moves again, is tried on a single handicap start because the
  // counts grow steeply with depth.
  Kyokumen start;
  start.Init(0x300);
  EXPECT_EQ(Perft(start, 3), brute_force::Perft(start, 3));
}

}  // namespace
