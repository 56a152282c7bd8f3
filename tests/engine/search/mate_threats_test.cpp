// Replies found to lose to a mate after a move: the capture tests, the
// markers they leave in the hash, the threat records read back from them,
// and a stored threat re-tested in quiescence.
#include <gtest/gtest.h>

#include <string>

#include "engine/mate/ktsume.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/checks.h"
#include "engine/position/position_key.h"
#include "engine/search/mate_threats.h"
#include "engine/search/search_hash.h"
#include "engine/search/search_lists.h"
#include "engine/search/time_allocation.h"
#include "engine/stages/search_line.h"
#include "engine/stages/threat_helpers.h"
#include "tests/engine/engine_test_util.h"

namespace {

using engine_test::PositionFromSfen;

// Sente has just pushed its pawn to 5c (from 5d); gote to move, and G*5b mates
// unless gote answers it.
constexpr const char* kMateThreat = "4k4/3s5/4P4/5N3/9/9/9/9/4K4 w G 1";

class MateThreats : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KTsumeAlloc(4096), 1);
    SetTimeLimit(6000);  // the first test's budget is 10 units
    HashClear();
  }
  void TearDown() override {
    SetTimeLimit(0);
    FreeKTsumeTable();
    HashClear();
  }

  NodeRecord Child(EnginePosition& pos) {
    NodeRecord child{};
    child.pos = &pos;
    CalcPositionKey(pos, child.key);
    child.hash = HashFind(child.key, 2, push_.from_x);
    return child;
  }

  EngineMove push_ = PawnPush();

 private:
  static EngineMove PawnPush() {
    EngineMove m{};
    m.from_x = 5, m.from_y = 4, m.to_x = 5, m.to_y = 3;
    return m;
  }
};

TEST_F(MateThreats, ThreatOnSquareByTheCaptureOfTheMovedPiece) {
  struct Case {
    const char* sfen;
    int expected;
    bool stored;
  } cases[] = {
      {kMateThreat, 0, true},                           // the silver takes and G*5b still mates
      {"4k4/9/4P4/9/9/9/9/9/4K4 w G 1", 1, false},      // nothing can take
      {"4k4/3g5/4P4/9/9/9/9/9/4K4 w - 1", 0, false},    // the gold wins the pawn
      {"4k4/3g5/4P4/9/9/9/4L4/9/4K4 w - 1", 1, false},  // the lance wins the gold back
  };
  for (const Case& c : cases) {
    HashClear();
    EnginePosition pos = PositionFromSfen(c.sfen);
    const EnginePosition before = pos;
    NodeRecord child = Child(pos);
    EXPECT_EQ(ThreatOnSquare(child, push_, 1), c.expected) << c.sfen;
    EXPECT_EQ(child.hash != nullptr, c.stored) << c.sfen;
    EXPECT_TRUE(engine_test::SameBytes(pos, before)) << c.sfen;
  }
}

TEST_F(MateThreats, ARefutedReplyIsReadBackIntoTheMoversThreatRecord) {
  EnginePosition pos = PositionFromSfen(kMateThreat);
  NodeRecord child = Child(pos);
  ASSERT_EQ(ThreatOnSquare(child, push_, 1), 0);
  ASSERT_NE(child.hash, nullptr);
  EXPECT_EQ(child.hash->value, kHashReplyMated + (6 * 10 + 2) * 256 + 5 * 10 + 3);
  // The capture is found again through the hash, as a child would find it.
  NodeRecord again = Child(pos);
  ASSERT_EQ(again.hash, child.hash);
  ThreatRecord parent[2] = {};
  parent[0].ply = parent[1].ply = 1;
  ThreatRecord threats[2];
  ChildThreats(parent, again, 2, threats);
  EXPECT_EQ(threats[1].ply, 0);  // gote, to move and not in check, threatens nothing now
  ASSERT_EQ(threats[0].ply, 2);
  const EngineMove& reply = threats[0].move;
  EXPECT_EQ(reply.from_x * 1000 + reply.from_y * 100 + reply.to_x * 10 + reply.to_y, 6253);
  EXPECT_EQ(reply.his_koma, pos.koma[pos.ban[5][3]].code);

  // A pass does not answer the threat either.
  EngineMove pass{};
  pass.from_x = pass.to_x = kPassX;
  EXPECT_EQ(ThreatAfterMove(child, push_, pass, 1), 1);
  EXPECT_EQ(child.hash->value, 0xFFFF);
  ChildThreats(parent, child, 2, threats);
  EXPECT_TRUE(IsPass(threats[0].move));
}

// Gote to move may win sente's pawn (5e takes 5f), but S*2b mates in three
// whether gote passes or captures: the threat found after a pass still holds
// after the capture, so quiescence leaves the capture unsearched and gote
// stands on its own value.
TEST_F(MateThreats, QuiescenceSkipsACaptureThatTheStoredThreatStillMates) {
  EnginePosition pos = PositionFromSfen("8k/9/6G2/9/4p4/4P4/9/9/K8 w SS 1");
  ASSERT_EQ(PassTsumeTest(pos), kKTsumeMate);
  ThreatRecord threats[2] = {};
  threats[0].move = engine_test::PassMove();
  KTsumeKey(pos, 0, threats[0].key);
  threats[0].ply = 1;
  for (const bool stored : {false, true}) {
    HashClear();
    ResetArenas();
    IterationDepth = 1;
    SearchPly = 2;
    ThreatWord = 0;
    SearchLine[1].move = engine_test::BoardMove(9, 8, 9, 9, pos.koma[pos.ban[9][9]].code);
    StampSearchStart();
    NodeRecord node{};
    node.pos = &pos;
    CalcPositionKey(pos, node.key);
    const EnginePosition before = pos;
    PvRecord pv{};
    int code = 0;
    const ThreatRecord none[2] = {};
    const int value = SearchQuiesce(node, 10, 0, 0, -kWin, kWin, pv, 0, stored ? threats : none, code);
    EXPECT_TRUE(engine_test::SameBytes(pos, before)) << stored;
    if (stored) {
      EXPECT_EQ(code, 1);
      EXPECT_EQ(value, node.score);
      EXPECT_EQ(pv.length, 0);
    } else {
      EXPECT_EQ(code, 2);
      EXPECT_GT(value, node.score);
    }
  }
}

}  // namespace
