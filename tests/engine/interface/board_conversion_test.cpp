// The application board and moves turned into the engine's.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/interface/board_conversion.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "tests/engine/engine_test_util.h"
#include "tools/devkit/usi_move.h"

namespace {

using engine_test::KyokumenFromSfen;
using engine_test::PositionFromSfen;

// Codes that are no piece become 0 in both directions instead of being reported as errors. The
// loop then takes every valid application code below 32 to the engine's form and back, which fails
// if two of them share an engine code.
TEST(BoardConversion, PieceBytesBothWays) {
  EXPECT_EQ(KomaAppToEngine(0), 0);
  EXPECT_EQ(KomaAppToEngine(13), 0);
  EXPECT_EQ(KomaAppToEngine(koma::kFu), FU | kOwnerBit[0]);
  EXPECT_EQ(KomaAppToEngine(koma::kRyu | koma::kGote), RY | kOwnerBit[1]);
  EXPECT_EQ(KomaEngineToApp(TO | kOwnerBit[1]), koma::kTo | koma::kGote);  // 0x57 -> 25
  EXPECT_EQ(KomaEngineToApp(0x13 | kOwnerBit[0]), 0);                      // no promoted gold
  for (int app = 1; app < 32; ++app) {
    if (koma::IsPiece(app)) {
      EXPECT_EQ(KomaEngineToApp(KomaAppToEngine(app)), app) << app;
    }
  }
}

TEST(BoardConversion, MateProblemBoardWithoutSenteKing) {
  const EnginePosition pos = PositionFromSfen("7nl/5Psk1/6ppp/9/9/9/9/9/9 b GS2r2b3g2s3n3l14p 1");
  // An x of -1 marks a piece that is not in play, as opposed to 0 for one in hand. The king's
  // entry keeps its code all the same, so the code alone does not tell whether a piece is on the
  // board.
  EXPECT_EQ(pos.koma[kSenteKing].x, -1);
  EXPECT_EQ(pos.koma[kSenteKing].code, OU | kOwnerBit[0]);
  EXPECT_EQ(pos.ban[2][2], kGoteKing);
  EXPECT_EQ(pos.mochigoma[0][KI], 1);
  EXPECT_EQ(pos.mochigoma[1][HI], 2);
  // Rooks, bishops, golds, silvers, knights and lances add up to 15; the 14 pawns in hand are left
  // out.
  EXPECT_EQ(pos.nonPawnInHand[1], 2 + 2 + 3 + 2 + 3 + 3);
}

TEST(BoardConversion, NumbersFollowBoardThenHands) {
  // A dragon keeps a rook number; board pieces take the lowest numbers, rank
  // by rank, then sente's hand, then gote's.
  const EnginePosition pos = PositionFromSfen("4k4/9/9/9/4+R4/9/9/9/4K4 b Rgg 1");
  EXPECT_EQ(pos.ban[5][5], KindFirstPiece[HI]);
  EXPECT_EQ(pos.koma[KindFirstPiece[HI]].code, RY | kOwnerBit[0]);
  EXPECT_EQ(pos.koma[KindFirstPiece[HI] + 1].x, 0);
  // The slots of a kind's hand stack start at KindFirstPiece, whatever numbers are in them. The
  // dragon took the first rook number, so the lowest rook slot holds the second one. No gold is on
  // the board, so gold slots and numbers coincide.
  EXPECT_EQ(pos.HandStack[KindFirstPiece[HI]], KindFirstPiece[HI] + 1);
  EXPECT_EQ(pos.HandStack[KindFirstPiece[KI] + 1], KindFirstPiece[KI] + 1);
  // Only two golds are in play. The third number is unused, with x at -1 and a code that carries
  // gote's owner bit.
  EXPECT_EQ(pos.koma[KindFirstPiece[KI] + 2].x, -1);
  EXPECT_EQ(pos.koma[KindFirstPiece[KI] + 2].code, KI | kOwnerBit[1]);
}

TEST(BoardConversion, RefusesImpossibleBoards) {
  struct Case {
    const char* why;
    void (*edit)(uint8_t* board);
  } cases[] = {
      {"two sente kings", [](uint8_t* b) { b[5 * 16 + 5] = koma::kOu; }},
      {"five silvers", [](uint8_t* b) { b[5 * 16 + 5] = koma::kGin; }},
      {"three bishops with one in hand", [](uint8_t* b) { b[koma::kKaku * 16 + 11] = 1; }},
      {"a hand count out of range", [](uint8_t* b) { b[koma::kFu * 16 + 12] = 0xFF; }},
      {"a promoted tenth knight", [](uint8_t* b) { b[5 * 16 + 5] = koma::kNariKei | koma::kGote; }},
  };
  Kyokumen k;
  k.Init(0);
  for (const Case& c : cases) {
    // Each case fills a fresh board, so that one edit cannot cause the refusal expected of the
    // next.
    uint8_t board[kEngineBanSize];
    k.ToEngineBan(board);
    c.edit(board);
    EnginePosition pos;
    EXPECT_EQ(SetupEnginePosition(pos, board, 0), -1) << c.why;
  }
  uint8_t board[kEngineBanSize];
  k.ToEngineBan(board);
  EnginePosition pos;
  EXPECT_EQ(SetupEnginePosition(pos, board, 2), -1) << "no such side to move";
  EXPECT_EQ(SetupEnginePosition(pos, board, 1), 0);
  EXPECT_EQ(pos.teban, 1);
}

TEST(BoardConversion, RecordMovesTakenBackGiveTheEarlierPosition) {
  // A capture of a promoted piece, a promotion and a drop, each made on the
  // board, converted on the position after it and taken back.
  struct Case {
    const char* sfen;
    const char* usi;
  } cases[] = {
      {"4k4/9/4+b4/9/9/9/4R4/9/4K4 b - 1", "5g5c+"},
      {"4k4/9/9/2P6/9/9/9/9/4K4 b - 1", "7d7c+"},
      {"4k4/9/9/9/9/9/9/9/4K4 w s 1", "S*5h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sfen);
    Kyokumen k = KyokumenFromSfen(c.sfen);
    const EnginePosition before = PositionFromSfen(c.sfen);
    Sashite s;
    ASSERT_TRUE(devkit::ParseUsiMove(k, c.usi, s));
    ASSERT_EQ(k.Move(s), 1);
    uint8_t board[kEngineBanSize];
    k.ToEngineBan(board);
    EnginePosition pos;
    ASSERT_EQ(SetupEnginePosition(pos, board, k.teban), 0);
    // A drop is recorded with 0 as its starting file.
    const RecordMove r{static_cast<int8_t>(s.IsDrop() ? 0 : s.fromFile),
                       s.fromRank,
                       s.toFile,
                       s.toRank,
                       s.koma,
                       s.captured,
                       s.promote,
                       1};
    EngineMove m;
    EXPECT_EQ(SashiteToEngineMove(pos, r, m), 0);
    // The conversion runs on the position after the move, so the moved piece is found on its
    // destination square.
    EXPECT_EQ(m.my_number, pos.ban[s.toFile][s.toRank]);
    if (s.captured != 0) {
      // The captured piece is by now in the mover's hand, under its unpromoted kind: the promoted
      // bishop taken on 5-3 is looked up among the bishops. Its number must be the one on top of
      // that stack for UnmakeMove to put the right piece back.
      EXPECT_EQ(m.his_Number, pos.HandStack[HandStackTop(pos, BaseKind(m.his_koma))]);
    } else {
      EXPECT_EQ(m.his_Number, kEmptyPiece);
    }
    UnmakeMove(pos, m, false);
    // Piece numbers may differ from a fresh set-up of the earlier board; the
    // board as codes, the hands and the attack counts may not.
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        EXPECT_EQ(pos.koma[pos.ban[x][y]].code, before.koma[before.ban[x][y]].code) << x << y;
        for (int side = 0; side < 2; ++side) {
          EXPECT_EQ(AttacksAt(pos, x, y).total[side], AttacksAt(before, x, y).total[side]) << x << y;
        }
      }
    }
    EXPECT_EQ(std::memcmp(pos.mochigoma, before.mochigoma, sizeof pos.mochigoma), 0);
    EXPECT_EQ(std::memcmp(pos.PawnFile, before.PawnFile, sizeof pos.PawnFile), 0);
    EXPECT_EQ(pos.teban, before.teban);
  }
}

}  // namespace
