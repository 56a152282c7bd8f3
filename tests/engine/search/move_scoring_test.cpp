// Move scoring at the root and in stage lists, the exchange gains, and the
// small judgements around them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/position/attack_change.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/move_records.h"
#include "engine/position/value_tables.h"
#include "engine/search/move_scoring.h"
#include "engine/search/scored_list.h"
#include "tests/engine/application_rules.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"
#include "tools/devkit/sfen.h"

namespace {

using engine_test::PositionFromSfen;

// The legal moves of a position as a scored list.
struct RootList {
  EnginePosition pos;
  std::array<EngineMove, 600> moves;
  std::array<ScoredMove, 600> entries;
  ScoredMove* head = nullptr;
  int count = 0;

  explicit RootList(const char* sfen) : pos(PositionFromSfen(sfen)) {
    EngineMove* linked = GenAllMoves(pos, count, moves);
    linked = FilterLegalMoves(pos, linked, count);
    head = MakeListNodes(entries, linked, 5);
  }
  const ScoredMove* Find(const char* usi) const {
    for (const ScoredMove* e = head; e; e = e->next) {
      if (devkit::FormatUsiMove(engine_test::SashiteOf(pos, *e->move)) == usi) return e;
    }
    return nullptr;
  }
};

class MoveScoring : public ::testing::Test {
 protected:
  void SetUp() override { GamePhase = 0; }
};

TEST_F(MoveScoring, AGiftDropScoresBelowMinusThreeThousand) {
  // 5b is covered by the gote king and gold: a gold dropped there is lost.
  RootList list("3gk4/9/9/9/9/9/9/9/4K4 b G 1");
  ScoreRootMoves(list.pos, list.head);
  const ScoredMove* gift = list.Find("G*5b");
  ASSERT_NE(gift, nullptr);
  EXPECT_LE(gift->score, -3000 - 20);
  ScoredMove* sorted = SortScoredList(list.head);
  int after = 0;
  for (const ScoredMove* e = sorted; e; e = e->next) after += e->score < gift->score;
  EXPECT_LT(after, 10);  // among the last moves of the list
}

TEST_F(MoveScoring, AMateLeavesEveryOtherMoveAtZero) {
  RootList list("4k4/9/4P4/9/9/9/9/9/4K4 b G 1");
  ScoreRootMoves(list.pos, list.head);
  for (const ScoredMove* e = list.head; e; e = e->next) {
    const bool mate = devkit::FormatUsiMove(engine_test::SashiteOf(list.pos, *e->move)) == "G*5b";
    EXPECT_EQ(e->score, mate ? 1000000 : 0);
  }
}

TEST_F(MoveScoring, APawnDropMateIsNoMateAtTheRoot) {
  RootList list("7lk/7n1/8G/9/9/9/9/9/4K4 b P 1");
  ScoreRootMoves(list.pos, list.head);
  for (const ScoredMove* e = list.head; e; e = e->next) EXPECT_NE(e->score, 1000000);
}

TEST_F(MoveScoring, InCheckTheRootIsScoredAsAStage) {
  RootList root("4k4/9/9/9/9/9/9/4r4/4K4 b G 1");
  RootList stage("4k4/9/9/9/9/9/9/4r4/4K4 b G 1");
  ScoreRootMoves(root.pos, root.head);
  ScoreMoves(stage.pos, stage.head);
  for (const ScoredMove *a = root.head, *b = stage.head; a && b; a = a->next, b = b->next)
    EXPECT_EQ(a->score, b->score);
}

TEST_F(MoveScoring, StageScores) {
  // The pawn takes an unprotected gold (exchange value), a quiet move gains
  // nothing in the opening, a drop is worth its drop gain.
  RootList list("4k4/9/9/9/3g5/3P5/9/9/4K4 b - 1");
  ScoreMoves(list.pos, list.head);
  const ScoredMove* take = list.Find("6f6e");
  ASSERT_NE(take, nullptr);
  EXPECT_GT(take->score, 1000);
  const ScoredMove* quiet = list.Find("5i4h");
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(quiet->score, 0);
}

TEST_F(MoveScoring, BestCaptureGain) {
  EXPECT_EQ(BestCaptureGain(PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b - 1")), kNoCaptureGain);
  EXPECT_GT(BestCaptureGain(PositionFromSfen("4k4/9/9/9/3g5/3P5/9/9/4K4 b - 1")), 1000);
  // A defended gold attacked by a rook: taking it loses.
  EXPECT_LT(BestCaptureGain(PositionFromSfen("4k4/4g4/4g4/9/9/9/9/4R4/3K5 b - 1")), 0);
}

TEST_F(MoveScoring, PawnFollowUp) {
  // Sente's last move 5g5f left the pawn facing gote's silver on 5e.
  EnginePosition pos = PositionFromSfen("4k4/9/9/9/4s4/4P4/9/9/4K4 b - 1");
  EngineMove own{};
  own.from_x = 5;
  own.from_y = 7;
  own.to_x = 5;
  own.to_y = 6;
  own.my_number = static_cast<int8_t>(pos.ban[5][6]);
  own.my_koma = pos.koma[own.my_number].code;
  EngineMove out{};
  ASSERT_EQ(PawnFollowUp(pos, own, out), 1);
  EXPECT_EQ(out.to_y, 5);
  EXPECT_EQ(out.naru, 0);
  own.my_number = static_cast<int8_t>(pos.ban[5][1]);  // a piece that is not on the square any more
  EXPECT_EQ(PawnFollowUp(pos, own, out), 0);
}

TEST_F(MoveScoring, QuietMajorMoves) {
  EngineMove m{};
  m.from_x = 2;
  m.from_y = 8;
  m.to_x = 2;
  m.to_y = 6;
  m.my_koma = HI | kOwnerBit[0];
  EXPECT_EQ(IsQuietMajorMove(m), 1);
  m.naru = 1;
  EXPECT_EQ(IsQuietMajorMove(m), 0);
  m.naru = 0;
  m.his_koma = FU | kOwnerBit[1];
  EXPECT_EQ(IsQuietMajorMove(m), 0);
  m.his_koma = 0;
  m.my_koma = KA | kOwnerBit[0];
  EXPECT_EQ(IsQuietMajorMove(m), 0);
}

TEST_F(MoveScoring, DangerousPawnPush) {
  // Gote's last move put a pawn on 4f, two ranks in front of sente's king on
  // 4h, with sente's pawn on 4g behind it.
  struct Case {
    const char* sfen;
    int toX, toY;
    int expected;
  } cases[] = {
      {"4k4/9/9/9/9/5p3/5P3/5K3/9 b - 1", 4, 6, 1},  // one rank in front, pawn behind it
      {"4k4/9/9/9/9/3p5/5P3/5K3/9 b - 1", 6, 6, 0},  // two files away
      {"4k4/9/9/9/9/5p3/9/5K3/9 b - 1", 4, 6, 0},    // nothing behind the pawn
  };
  for (const Case& c : cases) {
    const EnginePosition pos = PositionFromSfen(c.sfen);
    EngineMove last{};
    last.from_x = static_cast<int8_t>(c.toX);
    last.from_y = static_cast<int8_t>(c.toY - 1);
    last.to_x = static_cast<int8_t>(c.toX);
    last.to_y = static_cast<int8_t>(c.toY);
    last.my_koma = FU | kOwnerBit[1];
    EXPECT_EQ(DangerousPawnPush(pos, last), c.expected) << c.sfen;
  }
}

TEST_F(MoveScoring, KingZoneChanged) {
  ResetAttackChanges();
  EnginePosition pos = PositionFromSfen("4k4/9/9/9/9/9/9/9/4K4 b G 1");
  const EngineMove drop = DropRecord(pos, 0, KI, 5, 2, 0);
  MakeMove(pos, drop, true);
  EXPECT_EQ(KingZoneChanged(pos, drop) & kZoneEnemyKing, kZoneEnemyKing);
  EXPECT_EQ(KingZoneChanged(pos, drop) & (kZoneCapture | kZoneOwnKing), 0);
  UnmakeMove(pos, drop, true);
}

// The moves the filter keeps allow no mate in one under the rules; those it
// removes allow one.
TEST_F(MoveScoring, FilterTsume1RepliesAgreesWithTheRules) {
  int removed = 0;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    const auto positions = engine_test::RandomGamePositions("4k4/9/9/9/9/9/9/9/4K4 b RBGSNLPrbgsnlp 1", seed, 24);
    for (size_t i = 6; i < positions.size(); i += 9) {
      EnginePosition pos = positions[i];
      std::array<EngineMove, 600> area;
      int count = 0;
      EngineMove* head = FilterLegalMoves(pos, GenAllMoves(pos, count, area), count);
      std::vector<EngineMove*> before;
      for (EngineMove* m = head; m; m = m->next) before.push_back(m);
      head = FilterTsume1Replies(pos, head, count);
      std::vector<bool> kept(area.size());
      int listed = 0;
      for (EngineMove* m = head; m; m = m->next, ++listed) kept[m - area.data()] = true;
      ASSERT_EQ(listed, count);
      for (EngineMove* m : before) {
        MakeMove(pos, *m, false);
        const bool allows = !KingInCheck(pos, pos.teban) && engine_test::HasMateInOneByTheRules(pos);
        UnmakeMove(pos, *m, false);
        ASSERT_EQ(kept[m - area.data()], !allows) << devkit::ToSfen(engine_test::KyokumenOf(pos));
        removed += allows;
      }
    }
  }
  EXPECT_GT(removed, 0);
}

}  // namespace
