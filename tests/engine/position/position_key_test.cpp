// Keys, the random generator and the two repetition tables.
#include <gtest/gtest.h>

#include "engine/position/make_move.h"
#include "engine/position/position_key.h"
#include "engine/position/reach_table.h"
#include "engine/position/sennichite_table.h"
#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

// InitKeyTable draws from the random generator, so the seed comes first. The fixed seed gives each
// test the same keys on every run.
class KeyTest : public testing::Test {
 protected:
  void SetUp() override {
    SetRandomSeed(12345);
    InitKeyTable();
  }
};

TEST_F(KeyTest, GeneratorSequence) {
  SetRandomSeed(1);
  // From seed 1 the step gives 1 x 1664525 + 65537 = 1730062.
  EXPECT_EQ(NextRandom(), 1730062u);
  // The next step multiplies the previous result. The product exceeds 32 bits and wraps, which
  // unsigned arithmetic defines.
  EXPECT_EQ(NextRandom(), 1730062u * 1664525u + 65537u);
  SetRandomSeed(7);
  InitKeyTable();
  // The low 23 bits of extra must be clear in every entry.
  for (const KeyEntry& e : KeyTable) EXPECT_EQ(e.extra & 0x007FFFFFu, 0u);
}

TEST_F(KeyTest, SideToMoveIsNotPartOfTheKey) {
  PositionKey sente, gote;
  CalcPositionKey(PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"), sente);
  CalcPositionKey(PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"), gote);
  // Equal boards and hands give equal keys whoever is to move, so a table that must tell the sides
  // apart has to store the side separately.
  EXPECT_EQ(sente, gote);
  PositionKey other;
  CalcPositionKey(PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 1"), other);
  EXPECT_FALSE(sente == other);
}

TEST_F(KeyTest, TranspositionsGiveEqualKeys) {
  // 7g7f 3c3d 2g2f and 2g2f 3c3d 7g7f reach the same position.
  const EnginePosition start = PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  auto play = [&](const int(&moves)[3][4]) {
    EnginePosition pos = start;
    PositionKey key;
    CalcPositionKey(pos, key);
    for (const auto& mv : moves) {
      EngineMove m{};
      m.from_x = static_cast<int8_t>(mv[0]), m.from_y = static_cast<int8_t>(mv[1]);
      m.to_x = static_cast<int8_t>(mv[2]), m.to_y = static_cast<int8_t>(mv[3]);
      // The piece number has to be read before MakeMove, while the piece still stands on its
      // starting square.
      m.my_number = pos.ban[mv[0]][mv[1]];
      m.his_Number = kEmptyPiece;
      m.my_koma = pos.koma[m.my_number].code;
      MakeMove(pos, m, false);
      // The update runs after MakeMove and sees the position with the move already made. The same
      // key is input and output, so the function must cope with both being one object.
      UpdatePositionKey(pos, key, m, key);
    }
    return key;
  };
  EXPECT_EQ(play({{7, 7, 7, 6}, {3, 3, 3, 4}, {2, 7, 2, 6}}), play({{2, 7, 2, 6}, {3, 3, 3, 4}, {7, 7, 7, 6}}));
}

TEST_F(KeyTest, ReachTableFillsAndCuts) {
  ClearReachTable();
  for (uint32_t i = 0; i < kReachCapacity; ++i) EXPECT_EQ(AddReachEntry({i, 3 * i}, static_cast<int>(i), 1), 0);
  // A full table refuses the entry with 1 and stores nothing.
  EXPECT_EQ(AddReachEntry({9999, 1}, 0, 0), 1);
  EXPECT_EQ(FindReachEntry({9999, 1}), nullptr);
  EXPECT_EQ(ReachEntryCount(), kReachCapacity);
  // Keys 0 and 150 share a bucket ((lo + hi) mod 600): both stay findable.
  ASSERT_NE(FindReachEntry({150, 450}), nullptr);
  EXPECT_EQ(FindReachEntry({150, 450})->ply, 150);
  // Keeps the first 100 entries: number 99 is still found below, number 150 is not.
  CutReachTable(100);
  EXPECT_EQ(ReachEntryCount(), 100);
  EXPECT_EQ(FindReachEntry({150, 450}), nullptr);
  ASSERT_NE(FindReachEntry({0, 0}), nullptr);
  ASSERT_NE(FindReachEntry({99, 297}), nullptr);
  // The cut key may be entered again. It now carries 0 where it had 1, so the lookup cannot be
  // answering from the old entry.
  EXPECT_EQ(AddReachEntry({150, 450}, 7, 0), 0);
  EXPECT_EQ(FindReachEntry({150, 450})->reached, 0);
}

TEST_F(KeyTest, SennichiteCountsBySideToMove) {
  ClearSennichiteTable();
  const EnginePosition sente = PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  const EnginePosition gote = PositionFromSfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1");
  for (int i = 0; i < 3; ++i) AddSennichitePosition(sente);
  AddSennichitePosition(gote);
  PositionKey key;
  CalcPositionKey(sente, key);
  const PositionKey copy = key;
  ASSERT_NE(FindSennichiteEntry(key, 0), nullptr);
  EXPECT_EQ(FindSennichiteEntry(key, 0)->count, 3);
  EXPECT_EQ(FindSennichiteEntry(key, 1)->count, 1);
  // Neither lookup may alter the key passed to it.
  EXPECT_EQ(key, copy);
}

TEST_F(KeyTest, FullSennichiteTableRecordsNothingMore) {
  ClearSennichiteTable();
  EnginePosition pos = PositionFromSfen("8k/9/9/9/9/9/9/9/K8 b 18P 1");
  // Distinct positions by the king's square, the pawns in hand and the side to move.
  int added = 0;
  // The loops can supply 9 x 8 x 19 x 2 = 2736 positions, so the capacity plus 10 must stay below
  // that for the table to overflow.
  for (int x = 1; x <= 9 && added < kSennichiteCapacity + 10; ++x) {
    // Starting at rank 2 keeps the sente king off the gote king's square (1, 1).
    for (int y = 2; y <= 9 && added < kSennichiteCapacity + 10; ++y) {
      for (int n = 0; n <= 18 && added < kSennichiteCapacity + 10; ++n) {
        for (int side = 0; side < 2; ++side) {
          pos.mochigoma[side][FU] = static_cast<int8_t>(n);
          pos.teban = static_cast<int8_t>(side);
          // Only the piece list is changed and ban is left as it was, so this position is fit for
          // computing keys, not for playing moves.
          pos.koma[kSenteKing].x = static_cast<int8_t>(x);
          pos.koma[kSenteKing].y = static_cast<int8_t>(y);
          AddSennichitePosition(pos);
          ++added;
        }
      }
    }
  }
  PositionKey key;
  CalcPositionKey(pos, key);
  // pos still holds the position added last, after the table had filled up, so it must be absent.
  EXPECT_EQ(FindSennichiteEntry(key, pos.teban), nullptr);
}

}  // namespace
