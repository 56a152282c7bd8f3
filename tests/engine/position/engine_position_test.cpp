// Attacker lists built from scratch: what each kind of line holds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/position/engine_position.h"
#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

struct Entry {
  int piece;
  bool direct;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// The entries of `side` on (x, y), in list order.
std::vector<Entry> EntriesOn(const EnginePosition& pos, int side, int x, int y) {
  const AttackRecord& r = AttacksAt(pos, x, y);
  std::vector<Entry> entries;
  for (int i = 0; i < r.total[side]; ++i) entries.push_back({r.slots[side][i], i < r.direct[side]});
  return entries;
}

bool Attacks(const EnginePosition& pos, int piece, int x, int y, bool direct) {
  const int side = SideOf(pos.koma[piece].code);
  for (const Entry& e : EntriesOn(pos, side, x, y)) {
    if (e.piece == piece) return e.direct == direct;
  }
  return false;
}

bool AttacksAtAll(const EnginePosition& pos, int piece, int x, int y) {
  for (const Entry& e : EntriesOn(pos, SideOf(pos.koma[piece].code), x, y)) {
    if (e.piece == piece) return true;
  }
  return false;
}

TEST(EnginePosition, InitialPositionNumbersAndLists) {
  EnginePosition pos;
  InitPosition(pos);
  EXPECT_EQ(pos.teban, 0);
  EXPECT_EQ(pos.ban[5][9], kSenteKing);
  EXPECT_EQ(pos.ban[5][1], kGoteKing);
  EXPECT_EQ(pos.koma[pos.ban[2][8]].code, HI | kOwnerBit[0]);
  EXPECT_EQ(pos.koma[pos.ban[2][2]].code, KA | kOwnerBit[1]);
  EXPECT_EQ(pos.ban[5][5], kEmptyPiece);
  EXPECT_GT(pos.ban[0][4], kEmptyPiece);
  EXPECT_EQ(pos.koma[pos.ban[10][10]].code, kWallCode);
  EXPECT_EQ(pos.PawnFile[0][3], 7);
  EXPECT_EQ(pos.PawnFile[1][3], 3);
  // The sente pawn on 7g: its one step, and the bishop's diagonal stops on it.
  EXPECT_TRUE(Attacks(pos, pos.ban[7][7], 7, 6, true));
  EXPECT_TRUE(Attacks(pos, pos.ban[8][8], 7, 7, true));
  EXPECT_FALSE(AttacksAtAll(pos, pos.ban[8][8], 6, 6));
  EXPECT_TRUE(engine_test::SamePosition(
      pos, PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1")));
}

TEST(EnginePosition, RookLinesDirectAndXray) {
  // Sente rooks on 5i and 5h: the front one covers the file up to the wall,
  // the back one x-rays through it.
  const EnginePosition pos = PositionFromSfen("k8/9/9/9/9/9/9/4R4/K3R4 b - 1");
  const int front = pos.ban[5][8];
  const int back = pos.ban[5][9];
  for (int y = 1; y <= 7; ++y) {
    EXPECT_TRUE(Attacks(pos, front, 5, y, true)) << y;
    EXPECT_TRUE(Attacks(pos, back, 5, y, false)) << y;
  }
  EXPECT_TRUE(Attacks(pos, back, 5, 8, true));
  EXPECT_TRUE(Attacks(pos, front, 5, 9, true));
}

TEST(EnginePosition, XrayPastStepAndSlidePieces) {
  // A rook behind an own pawn x-rays the one cell in front of the pawn; behind
  // an own lance the x-ray runs on to the lance's next blocker.
  const EnginePosition pos = PositionFromSfen("k8/9/9/9/1p7/9/1L5P1/9/KR5R1 b - 1");
  const int rookBehindPawn = pos.ban[2][9];
  EXPECT_TRUE(Attacks(pos, rookBehindPawn, 2, 7, true));
  EXPECT_TRUE(Attacks(pos, rookBehindPawn, 2, 6, false));
  EXPECT_FALSE(AttacksAtAll(pos, rookBehindPawn, 2, 5));
  const int rookBehindLance = pos.ban[8][9];
  EXPECT_TRUE(Attacks(pos, rookBehindLance, 8, 7, true));
  EXPECT_TRUE(Attacks(pos, rookBehindLance, 8, 6, false));
  EXPECT_TRUE(Attacks(pos, rookBehindLance, 8, 5, false));  // the gote pawn ends it
  EXPECT_FALSE(AttacksAtAll(pos, rookBehindLance, 8, 4));
}

TEST(EnginePosition, CheckingLineCoversOneCellBehindTheKing) {
  const EnginePosition pos = PositionFromSfen("9/9/6k2/9/4B4/9/9/9/K8 b - 1");
  const int bishop = pos.ban[5][5];
  EXPECT_TRUE(Attacks(pos, bishop, 3, 3, true));
  EXPECT_TRUE(Attacks(pos, bishop, 2, 2, true));
  EXPECT_FALSE(AttacksAtAll(pos, bishop, 1, 1));
}

TEST(EnginePosition, StepsOffTheBoardAddNothing) {
  // Sente knights on the last and next-to-last ranks jump past the one-cell
  // border; a gote knight on rank 9 likewise.
  const EnginePosition pos = PositionFromSfen("N7k/N8/9/9/9/9/9/9/n7K b - 1");
  int total = 0;
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) total += AttacksAt(pos, x, y).total[0] + AttacksAt(pos, x, y).total[1];
  }
  // Only the two kings attack anything: three cells each from a corner.
  EXPECT_EQ(total, 6);
}

TEST(EnginePosition, EqualKeysKeepInsertionOrder) {
  // Two tokins and a pawn of sente attack 5e (all key 2): inserted in piece
  // number order by the rebuild, a later insertion goes behind them.
  EnginePosition pos = PositionFromSfen("k8/9/9/9/9/3+PP+P3/9/9/K8 b - 1");
  const std::vector<Entry> entries = EntriesOn(pos, 0, 5, 5);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_LT(entries[0].piece, entries[1].piece);
  EXPECT_LT(entries[1].piece, entries[2].piece);
  InsertDirectAttacker(pos, 0, 5, 5, KindFirstPiece[FU], false);
  EXPECT_EQ(EntriesOn(pos, 0, 5, 5).back().piece, KindFirstPiece[FU]);
  InsertXrayAttacker(pos, 0, 5, 5, KindFirstPiece[HI], false);
  EXPECT_EQ(EntriesOn(pos, 0, 5, 5).back(), (Entry{KindFirstPiece[HI], false}));
  InsertDirectAttacker(pos, 0, 5, 5, kSenteKing, false);
  EXPECT_EQ(EntriesOn(pos, 0, 5, 5)[4], (Entry{kSenteKing, true}));  // behind the direct pawns, before the x-ray rook
}

TEST(EnginePosition, HandicapPiecesAreNotInTheGame) {
  EnginePosition pos = PositionFromSfen("1nsgkgsn1/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1");
  int outOfGame = 0;
  for (int n = 0; n < kPieceCount; ++n) {
    if (pos.koma[n].x == -1) {
      ++outOfGame;
      EXPECT_TRUE(IsOwnedBy(pos.koma[n].code, 1)) << n;
    }
  }
  EXPECT_EQ(outOfGame, 4);  // rook, bishop, two lances
  for (int side = 0; side < 2; ++side) {
    for (int kind = HI; kind <= FU; ++kind) EXPECT_EQ(pos.mochigoma[side][kind], 0);
  }
}

}  // namespace
