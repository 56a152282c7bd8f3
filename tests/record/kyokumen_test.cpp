/*
 * Drives a Kyokumen through setup, hashing, moves and board editing, and compares single squares,
 * piece counts or whole positions with known results. Positions come either from Init with a
 * handicap value or from SFEN text, and Usi turns a move text into a Sashite against the position
 * it is given, so the position must be current when it is called. At takes file then rank, a piece
 * is a type with kGote added for gote, and mochigoma is indexed by holder first: 0 sente's hand, 1
 * gote's hand, 2 the box. Equals serves as the before-and-after check around Move and Unmove, but
 * it ignores the handicap value, which therefore needs its own check.
 */
#include "record/kyokumen.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/sj_literal.h"
#include "record/joseki_key_table.h"
#include "tests/record/board_test_support.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

using namespace koma;

using board_test::FromSfen;
using board_test::Usi;

TEST(KyokumenInit, SideToMoveAndRemovedPieces) {
  struct Case {
    int handicap;
    int teban;
  } cases[] = {{0x000, 0}, {0x400, 0}, {0x800, 1}, {0x001, 1}, {0x3FF, 1}};
  for (const Case& c : cases) {
    Kyokumen k;
    k.Init(c.handicap);
    EXPECT_EQ(k.teban, c.teban) << std::hex << c.handicap;
    EXPECT_EQ(k.teaiwari, c.handicap);
  }
  Kyokumen k;
  k.Init(0x3FF);
  int gotePieces = 0;
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const int p = k.At(file, rank);
      if (IsPiece(p) && Side(p) == 1) {
        ++gotePieces;
        EXPECT_TRUE(Type(p) == kOu || Type(p) == kFu);
      }
    }
  }
  // Nine pawns and the king are all that gote keeps.
  EXPECT_EQ(gotePieces, 10);
  // Indexed by piece type, with slot 0 unused. The ten pieces gote gave up lie here, 2+2+2+2+1+1,
  // while pawns and kings stay at zero because none left the board.
  const int box[9] = {0, 0, 2, 2, 2, 2, 1, 1, 0};
  for (int t = 1; t <= 8; ++t) EXPECT_EQ(k.mochigoma[2][t], box[t]) << t;

  k.Init(0x001);
  EXPECT_EQ(k.At(1, 1), 0);
  EXPECT_EQ(k.At(9, 1), kGote | kKyo);
  // This value takes sente's king off 5九 and puts it in the box, and the side to move stays sente.
  k.Init(0x400);
  EXPECT_EQ(k.At(5, 9), 0);
  EXPECT_EQ(k.mochigoma[2][kOu], 1);
}

TEST(KyokumenInit, Borders) {
  Kyokumen k;
  k.Init(0);
  // Files and ranks 0 and 10 form a ring of wall around the 9x9 squares, corners included.
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(k.At(i, 0), kWall);
    EXPECT_EQ(k.At(i, 10), kWall);
    EXPECT_EQ(k.At(0, i), kWall);
    EXPECT_EQ(k.At(10, i), kWall);
  }
}

TEST(Teaiwari, NamesRoundTrip) {
  EXPECT_STREQ(teaiwari::Name(0), "平手"_sj);
  EXPECT_STREQ(teaiwari::Name(0x30F), "六枚落ち"_sj);
  EXPECT_EQ(teaiwari::FromName("飛香落ち"_sj), 0x201);
  // A value without a name gives null and an unknown name gives -1, since 0 is already the even
  // game.
  EXPECT_EQ(teaiwari::Name(0x002), nullptr);
  EXPECT_EQ(teaiwari::FromName("x"), -1);
}

TEST(RecountKomabako, DerivesHandicapFromTheBox) {
  struct Case {
    const char* sfen;
    int teaiwari;
  } cases[] = {
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 0x000},
      {"lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x001},
      {"1nsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x001},  // either lance
      {"lnsgk1snl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x800},  // one gold: no set
      {"lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x200},
      {"4k4/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x3FF},
      {"lnsgkgsnl/1r5b1/pppppppp1/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 0x800},  // a pawn in the box
      {"4k4/9/9/9/9/9/9/9/9 b 2r2b4g4s4n4l18p 1", 0x400},
  };
  for (const Case& c : cases) EXPECT_EQ(FromSfen(c.sfen).teaiwari, c.teaiwari) << c.sfen;

  Kyokumen k;
  k.Init(0);
  k.At(5, 5) = kFu;  // a 19th pawn
  k.RecountKomabako();
  // Init places all 18 pawns, so one more leaves 18 - 19 = -1 in the box. The count is not clamped
  // at zero, and the handicap falls back to 0x800 as for other boxes that match no set.
  EXPECT_EQ(k.mochigoma[2][kFu], -1);
  EXPECT_EQ(k.teaiwari, 0x800);
}

TEST(JosekiKeyTable, PinnedEntries) {
  struct Entry {
    int index;
    uint32_t low, high;
  } pinned[] = {{0, 0xC1BDA102, 0x509B9FBE},
                {1, 0x417F4351, 0x8D966E0B},
                {2, 0xEDCFC19E, 0x2ADB5E2B},
                {2268, 0xF9697A29, 0xB25E09FD},
                {2343, 0x335D6C5E, 0xBBC9359D}};
  for (const Entry& e : pinned) {
    EXPECT_EQ(JosekiKeyTable[e.index].low, e.low) << e.index;
    EXPECT_EQ(JosekiKeyTable[e.index].high, e.high) << e.index;
  }
}

TEST(KyokumenHash, FollowsTheKeyTable) {
  // Sente's lone pawn on 1一 from sente's frame: kind 6, square 0; a second
  // pawn in hand selects the two-pawn entry only.
  Kyokumen k = FromSfen("8P/9/9/9/9/9/9/9/9 b 2P 1");
  // Low words are combined into h[0] and high words into h[1]. The pawn on the board uses entry 81
  // * 6 + 0 = 486, and nothing else enters: the absent kings and gote's empty hand add no term.
  auto h = k.Hash();
  EXPECT_EQ(h[0], JosekiKeyTable[81 * 6].low ^ JosekiKeyTable[2289].low);
  EXPECT_EQ(h[1], JosekiKeyTable[81 * 6].high ^ JosekiKeyTable[2289].high);
}

TEST(KyokumenHash, PositionProperties) {
  Kyokumen start;
  start.Init(0);
  Kyokumen goteToMove = start;
  goteToMove.teban = 1;
  // The hash is taken in the frame of the side to move and the start board is
  // symmetric, so the side to move alone does not change it.
  EXPECT_EQ(start.Hash(), goteToMove.Hash());

  // Transposition: two move orders reach one position.
  Kyokumen a = start, b = start;
  // Each text is resolved on the board as the earlier moves left it, so conversion and Move have
  // to alternate.
  for (const char* m : {"7g7f", "3c3d", "2g2f"}) a.Move(Usi(a, m));
  for (const char* m : {"2g2f", "3c3d", "7g7f"}) b.Move(Usi(b, m));
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.Hash(), b.Hash());

  // Handicap bits are neither hashed nor compared.
  Kyokumen c = a;
  c.teaiwari = 0x800;
  EXPECT_TRUE(c.Equals(a));
  EXPECT_EQ(c.Hash(), a.Hash());

  // The colour-reversed, turned twin with the other side to move hashes equal.
  Kyokumen d = FromSfen("l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1");
  Kyokumen twin = d;
  twin.Reverse();
  // Taken from d rather than from twin, so the result is the other side whatever Reverse does to
  // teban; here 1 - 1 = 0.
  twin.teban = 1 - d.teban;
  EXPECT_EQ(d.Hash(), twin.Hash());
  EXPECT_NE(d.Hash(), a.Hash());
}

TEST(KyokumenMove, CaptureOfPromotedPieceAndUnmove) {
  Kyokumen k = FromSfen("4k4/9/9/9/4+B4/9/9/4R4/4K4 b - 1");
  Sashite s = Usi(k, "5h5e");
  ASSERT_EQ(k.Move(s), 0);  // sente cannot take its own horse
  k = FromSfen("4k4/9/9/9/4+b4/9/9/4R4/4K4 b - 1");
  const Kyokumen withHorse = k;
  s = Usi(k, "5h5e");
  ASSERT_EQ(k.Move(s), 1);
  // The horse enters the hand as a plain bishop. Unmove still puts a promoted gote piece back on
  // 5五, so that knowledge has to come from the Sashite and not from the hand.
  EXPECT_EQ(k.mochigoma[0][kKaku], 1);
  EXPECT_EQ(k.At(5, 5), kHi);
  EXPECT_EQ(k.teban, 1);
  ASSERT_EQ(k.Unmove(s), 1);
  EXPECT_TRUE(k.Equals(withHorse));
  EXPECT_EQ(k.At(5, 5), kGote | kUma);
}

TEST(KyokumenMove, RefusesMovesThatDoNotFitTheBoard) {
  Kyokumen k;
  k.Init(0);
  const Kyokumen start = k;
  // The Sashite arguments are source file and rank, target file and rank, moving piece, captured
  // piece, promotion and kind. For a drop the source file is 11, sente's hand, and the source rank
  // carries the piece type.
  struct Case {
    const char* why;
    Sashite s;
  } cases[] = {
      {"piece not on the source", Sashite(7, 7, 7, 6, kGin, 0, 0, 0)},
      {"captured not on the target", Sashite(7, 7, 7, 6, kFu, kGote | kFu, 0, 0)},
      {"drop without the piece in hand", Sashite(11, kFu, 5, 5, kFu, 0, 0, 0)},
      {"drop naming another type than its source", Sashite(11, kKin, 5, 5, kFu, 0, 0, 0)},
      {"wrong side to move", Sashite(3, 3, 3, 4, kGote | kFu, 0, 0, 0)},
      {"promotion outside the zone", Sashite(7, 7, 7, 6, kFu, 0, 1, 0)},
  };
  // All cases share one board, so a refused move that changed anything would also spoil the cases
  // after it.
  for (const Case& c : cases) {
    EXPECT_EQ(k.Move(c.s), 0) << c.why;
    EXPECT_TRUE(k.Equals(start)) << c.why;
  }
}

TEST(KyokumenMove, UnmoveRefusesAChangedBoard) {
  Kyokumen k = FromSfen("4k4/9/4p4/4P4/9/9/9/9/4K4 b - 1");
  Sashite take = Usi(k, "5d5c+");
  ASSERT_EQ(k.Move(take), 1);
  // After the capture 5三 holds the promoted pawn, 5四 is empty and sente has one pawn in hand. Each
  // copy breaks exactly one of these three, and Unmove must refuse it; the untouched k can still
  // be taken back.
  Kyokumen changed = k;
  changed.At(5, 3) = kFu;  // no longer the promoted pawn
  EXPECT_EQ(changed.Unmove(take), 0);
  changed = k;
  changed.mochigoma[0][kFu] = 0;  // the captured pawn left the hand
  EXPECT_EQ(changed.Unmove(take), 0);
  changed = k;
  changed.At(5, 4) = kGote | kKin;  // the source is occupied again
  EXPECT_EQ(changed.Unmove(take), 0);
  EXPECT_EQ(k.Unmove(take), 1);
}

TEST(KyokumenMove, RandomGamesRoundTrip) {
  // The fixed seed makes the same games come up on every run, so a failure can be repeated.
  std::mt19937 rng(2026);
  for (int game = 0; game < 40; ++game) {
    Kyokumen k;
    k.Init(game % 2 ? 0x303 : 0);
    const Kyokumen start = k;
    std::vector<Sashite> played;
    for (int ply = 0; ply < 300; ++ply) {
      Sashite moves[kSashiteListCapacity];
      const int n = devkit::LegalMoves(k, moves);
      if (n == 0) break;
      const Sashite s = moves[rng() % n];
      ASSERT_EQ(k.Move(s), 1) << devkit::FormatUsiMove(s);
      played.push_back(s);
    }
    // Moves are undone last first, because Unmove demands the board exactly as its own move left
    // it.
    for (auto it = played.rbegin(); it != played.rend(); ++it) ASSERT_EQ(k.Unmove(*it), 1);
    EXPECT_TRUE(k.Equals(start));
    EXPECT_EQ(k.Hash(), start.Hash());
  }
}

TEST(KyokumenEdit, ClickCyclesAPiece) {
  Kyokumen k = FromSfen("4k4/9/9/9/4G4/9/9/9/4P4 b - 1");
  // A click is a move whose source and target are the same square, with the promotion flag set as
  // permission.
  const Sashite clickGold(5, 5, 5, 5, kKin, kKin, 1, 0);
  EXPECT_TRUE(k.EditDrop(clickGold));
  EXPECT_EQ(k.At(5, 5), kGote | kKin);
  // The same Sashite works again although the gold is now gote's, so a click does not insist on
  // the side named in it.
  EXPECT_TRUE(k.EditDrop(clickGold));
  EXPECT_EQ(k.At(5, 5), kKin);
  // A piece that can promote runs through four states: promoted, then gote's unpromoted, gote's
  // promoted, and back to the start. A gold has only the two sides to alternate between.
  const int fuCycle[] = {kTo, kGote | kFu, kGote | kTo, kFu};
  for (int expected : fuCycle) {
    EXPECT_TRUE(k.EditDrop(Sashite(5, 9, 5, 9, k.At(5, 9), k.At(5, 9), 1, 0)));
    EXPECT_EQ(k.At(5, 9), expected);
  }
  EXPECT_FALSE(k.EditDrop(Sashite(5, 9, 5, 9, kFu, kFu, 0, 0)));  // a click needs permission
}

TEST(KyokumenEdit, DragsBetweenBoardHandsAndBox) {
  Kyokumen k = FromSfen("4k4/9/9/9/4G4/9/9/9/4K4 b P 1");
  // A king never goes into a player's hand.
  EXPECT_FALSE(k.EditDrop(Sashite(5, 1, 11, kOu, kGote | kOu, 0, 0, 0)));
  // Board piece to gote's hand.
  EXPECT_TRUE(k.EditDrop(Sashite(5, 5, 12, kKin, kKin, 0, 0, 0)));
  EXPECT_EQ(k.At(5, 5), 0);
  // Source or target files 11, 12 and 13 stand for sente's hand, gote's hand and the box, which is
  // the mochigoma index plus 11.
  EXPECT_EQ(k.mochigoma[1][kKin], 1);
  // Hand piece onto an occupied square: the displaced piece goes to that hand.
  k.At(4, 4) = kGote | kTo;
  EXPECT_TRUE(k.EditDrop(Sashite(11, kFu, 4, 4, kFu, kGote | kTo, 0, 0)));
  EXPECT_EQ(k.At(4, 4), kFu);
  // The one pawn in hand is spent and the displaced promoted pawn comes back unpromoted: 1 - 1 + 1
  // = 1.
  EXPECT_EQ(k.mochigoma[0][kFu], 1);
  // Only the box may displace a king.
  EXPECT_FALSE(k.EditDrop(Sashite(11, kFu, 5, 1, kFu, kGote | kOu, 0, 0)));
  k.mochigoma[2][kKaku] = 1;
  EXPECT_TRUE(k.EditDrop(Sashite(13, kKaku, 5, 1, kKaku, kGote | kOu, 0, 0)));
  // The displaced king follows the same rule as other pieces and goes to where the dropped piece
  // came from, here the box.
  EXPECT_EQ(k.mochigoma[2][kOu], 1);
  // Two board pieces swap.
  EXPECT_TRUE(k.EditDrop(Sashite(5, 9, 4, 4, kOu, kFu, 0, 0)));
  EXPECT_EQ(k.At(5, 9), kFu);
  EXPECT_EQ(k.At(4, 4), kOu);
  // Same hand to same hand is no change.
  EXPECT_FALSE(k.EditDrop(Sashite(12, kKin, 12, kKin, kGote | kKin, 0, 0, 0)));
}

TEST(KyokumenEdit, ReverseAndHands) {
  Kyokumen k = FromSfen("4k4/9/9/9/9/9/9/7+r1/4K4 b 2Pg 1");
  k.Reverse();
  // Square (file, rank) goes to (10 - file, 10 - rank) and the side flips, so gote's dragon on 2八
  // becomes sente's on 8二. The hands change owner too.
  EXPECT_EQ(k.At(8, 2), kRyu);
  EXPECT_EQ(k.At(5, 1), kGote | kOu);
  EXPECT_EQ(k.At(5, 9), kOu);
  EXPECT_EQ(k.mochigoma[0][kKin], 1);
  EXPECT_EQ(k.mochigoma[1][kFu], 2);
  k.AllToMochigoma(1);
  EXPECT_EQ(k.At(8, 2), 0);
  // The dragon is counted as a plain rook, and the kings stay on the board.
  EXPECT_EQ(k.mochigoma[1][kHi], 1);
  EXPECT_EQ(k.At(5, 9), kOu);
  // The argument is the receiving side: gote's rook and both pawns end up with sente.
  k.MoveMochigoma(0);
  EXPECT_EQ(k.mochigoma[0][kHi], 1);
  EXPECT_EQ(k.mochigoma[0][kFu], 2);
  EXPECT_EQ(k.mochigoma[1][kFu], 0);
}

TEST(KyokumenExport, EngineBanLayout) {
  Kyokumen k;
  k.Init(0);
  k.mochigoma[0][kFu] = 3;
  k.mochigoma[2][kFu] = 2;
  uint8_t ban[kEngineBanSize];
  k.ToEngineBan(ban);
  // A square is stored at rank * 16 + file, so 1 * 16 + 1 = 17 is 1一.
  EXPECT_EQ(ban[17], kGote | kKyo);
  // Columns past the right wall hold piece counts, with the row as piece type: column 11 is
  // sente's hand, 1 * 16 + 11 = 27, and column 13 is the box, 29.
  EXPECT_EQ(ban[27], 3);
  EXPECT_EQ(ban[29], 2);
  EXPECT_EQ(ban[26], 0xFF);
  EXPECT_EQ(ban[0], 0xFF);
  EXPECT_EQ(ban[9 * 16 + 5], kOu);
  EXPECT_EQ(ban[8 * 16 + 11], 0);  // sente's king count
  // Piece types end at 8, so row 9 has no count and keeps the filler 0xFF.
  EXPECT_EQ(ban[9 * 16 + 12], 0xFF);
  EXPECT_EQ(ban[10 * 16 + 5], 0xFF);
}

}  // namespace
