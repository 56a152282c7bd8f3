// The book key: the same as the record's position hash, and blind to colour.
#include <gtest/gtest.h>

#include <random>

#include "engine/book/joseki_key.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

// Random legal games under the application rules, from the even game and
// from handicap starts: captures, drops, promotions and pieces not in play.
TEST(JosekiKey, EqualsTheRecordHashAlongRandomGames) {
  std::mt19937 random(11);
  for (int start : {teaiwari::kHirate, teaiwari::kKakuOchi, teaiwari::kNimaiOchi, teaiwari::kRokumaiOchi}) {
    for (int game = 0; game < 6; ++game) {
      Kyokumen k;
      k.Init(start);
      for (int ply = 0; ply < 120; ++ply) {
        const auto hash = k.Hash();
        const JosekiKey key = JosekiPositionKey(engine_test::PositionOf(k));
        ASSERT_EQ(key.low, hash[0]) << devkit::ToSfen(k);
        ASSERT_EQ(key.high, hash[1]) << devkit::ToSfen(k);
        Sashite moves[kSashiteListCapacity];
        const int n = devkit::LegalMoves(k, moves);
        if (n == 0) break;
        k.Move(moves[random() % n]);
      }
    }
  }
}

TEST(JosekiKey, APositionAndItsColourReversedTwinShareTheKey) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    for (const EnginePosition& pos : engine_test::RandomGamePositions(std::string(devkit::kStartSfen), seed, 90)) {
      EXPECT_EQ(JosekiPositionKey(pos), JosekiPositionKey(engine_test::ColourReversedTwin(pos)));
    }
  }
}

TEST(JosekiKey, TwoPawnsInHandUseTheCountsOwnEntry) {
  const EnginePosition one = engine_test::PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b P 1");
  const EnginePosition two = engine_test::PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b 2P 1");
  const JosekiKey a = JosekiPositionKey(one);
  const JosekiKey b = JosekiPositionKey(two);
  // Only the hand entry differs: 2,288 for one pawn, 2,289 for two.
  EXPECT_EQ(a.low ^ b.low, JosekiKeyTable[2288].low ^ JosekiKeyTable[2289].low);
  EXPECT_EQ(a.high ^ b.high, JosekiKeyTable[2288].high ^ JosekiKeyTable[2289].high);
}

TEST(JosekiNormalize, PiecesOutOfPlayAndInHandAreMarkedAndSortedWithinTheirKind) {
  // 二枚落ち: gote's rook and bishop are out of play; sente holds a pawn.
  const JosekiNormalForm form =
      JosekiNormalize(engine_test::PositionFromSfen("lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPP1/1B5R1/LNSGKGSNL b P 1"));
  int outOfPlay = 0;
  int ownHand = 0;
  for (int kind = HI; kind <= OU; ++kind) {
    for (int n = KindFirstPiece[kind]; n < KindFirstPiece[kind] + KindPieceCount[kind]; ++n) {
      if (n > KindFirstPiece[kind]) {
        EXPECT_LE(form.pieces[n - 1], form.pieces[n]);
      }
      outOfPlay += form.pieces[n] == kJosekiNotInPlay;
      ownHand += form.pieces[n] == FU * 10 + 9;
    }
  }
  EXPECT_EQ(outOfPlay, 2);
  EXPECT_EQ(ownHand, 1);
}

}  // namespace
