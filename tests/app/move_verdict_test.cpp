/*
 * Plays short move lists from a given position and checks the verdict JudgeMove gives on the last
 * move, then the rules for special record entries. Play fills a session whose board has to be the
 * position after that move, and Judge wraps setup and verdict into one call. The same move can be
 * a foul, a warning or nothing, depending on the context: who plays, and the blindfold level,
 * which is -1 in the ordinary games here.
 */
#include "app/move_verdict.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

// A session from the SFEN with the moves played; the last one is returned.
Sashite Play(KifuSession& s, const std::string& sfen, std::initializer_list<const char*> moves) {
  Kyokumen board;
  std::string error;
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(devkit::ParseSfen(sfen, board, &error)) << error;
  s.kifu.SetStartKyokumen(board);
  s.current = s.kifu.Root();
  s.kyokumen = s.current->to->kyokumen;
  Sashite m;
  for (const char* usi : moves) {
    EXPECT_TRUE(devkit::ParseUsiMove(s.kyokumen, usi, m)) << usi;
    s.current = s.kifu.AddSashite(s.current->to->tesuu, m, 1, nullptr, -1, nullptr);
    // The next move is parsed on the session's board, so the board has to follow each added move.
    s.kyokumen = s.current->to->kyokumen;
  }
  return m;
}

MoveVerdict Judge(const std::string& sfen, std::initializer_list<const char*> moves, const MoveContext& c,
                  int* repetition = nullptr) {
  KifuSession s;
  const Sashite last = Play(s, sfen, moves);
  const MoveJudgement j = JudgeMove(s, last, c);
  if (repetition) *repetition = j.repetitionKind;
  return j.verdict;
}

constexpr MoveContext kHumanVsHuman{true, true, -1, 0, false};

TEST(MoveVerdict, AHumanMayNotLeaveItsKingInCheckExceptBlindfolded) {
  // The gold on 5h shields the king on 5i from the rook on 5a; moving it to 4h opens the file.
  const char* pinned = "k3r4/9/9/9/9/9/9/4G4/4K4 b - 1";
  EXPECT_EQ(Judge(pinned, {"5h4h"}, kHumanVsHuman), MoveVerdict::kTakeBackSelfCheck);
  EXPECT_EQ(Judge(pinned, {"5h4h"}, {false, true, -1, 0, false}), MoveVerdict::kGoesOn);
  EXPECT_EQ(Judge(pinned, {"5h4h"}, {true, false, 2, 10, false}), MoveVerdict::kGoesOn);
  // Blindfolded the opponent may then take the king.
  EXPECT_EQ(Judge(pinned, {"5h4h", "5a5i"}, {false, true, 2, 10, false}), MoveVerdict::kKingCaptured);
}

TEST(MoveVerdict, RepetitionTellsPerpetualCheckApart) {
  int kind = 0;
  // Four moves restore the position, so it stands at plies 0, 4, 8 and 12, and the last move makes
  // the fourth occurrence.
  const auto shuffle = {"5i4i", "5a4a", "4i5i", "4a5a", "5i4i", "5a4a", "4i5i", "4a5a", "5i4i", "5a4a", "4i5i", "4a5a"};
  EXPECT_EQ(Judge("4k4/9/9/9/9/9/9/9/4K4 b - 1", shuffle, kHumanVsHuman, &kind), MoveVerdict::kSennichite);
  EXPECT_EQ(kind, kSashiteSennichite);
  // Sente's rook checks at every one of its moves: sente did (kind 11).
  const auto chase = {"5a4a", "5c4c", "4a5a", "4c5c", "5a4a", "5c4c", "4a5a", "4c5c", "5a4a", "5c4c", "4a5a", "4c5c"};
  EXPECT_EQ(Judge("4k4/9/4R4/9/9/9/9/9/4K4 w - 1", chase, kHumanVsHuman, &kind), MoveVerdict::kSennichite);
  EXPECT_EQ(kind, kSashiteSennichiteSente);
}

TEST(MoveVerdict, PawnDropMateIsAFoulThatTheBlindfoldDojoForgivesByLevel) {
  // The gold on 2c guards 1b and 2b and the silver on 3b guards 2a, so the king on 1a can neither
  // flee nor take the pawn dropped on 1b.
  const char* net = "8k/6S2/7G1/9/9/9/9/9/4K4 b P 1";
  struct Case {
    int level, allowance;
    MoveVerdict verdict;
  } cases[] = {
      {-1, 0, MoveVerdict::kPawnDropMate},   {0, 10, MoveVerdict::kPawnDropWarning},
      {4, 0, MoveVerdict::kPawnDropWarning}, {5, 10, MoveVerdict::kPawnDropFoul},
      {5, 0, MoveVerdict::kPawnDropMate},    {6, 0, MoveVerdict::kPawnDropMate},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Judge(net, {"P*1b"}, {true, false, c.level, c.allowance, false}), c.verdict) << c.level;
  }
}

TEST(MoveVerdict, MateOfAHumanAndTheCheckMessage) {
  const char* net = "8k/6S2/7G1/9/9/9/9/9/4K4 b G 1";
  EXPECT_EQ(Judge(net, {"G*1b"}, kHumanVsHuman), MoveVerdict::kMate);
  EXPECT_EQ(Judge(net, {"G*1b"}, {true, false, -1, 0, true}), MoveVerdict::kGoesOn);  // the computer resigns itself
  const char* open = "8k/9/9/9/9/9/9/9/4K4 b G 1";
  // Without the net the king can take the gold, so this is check and not mate. The last flag asks
  // for the check message, which the blindfold case below does not give.
  EXPECT_EQ(Judge(open, {"G*1b"}, {true, true, -1, 0, true}), MoveVerdict::kGoesOnWithCheck);
  EXPECT_EQ(Judge(open, {"G*1b"}, kHumanVsHuman), MoveVerdict::kGoesOn);
  EXPECT_EQ(Judge(open, {"G*1b"}, {true, true, 3, 10, true}), MoveVerdict::kGoesOn);
}

TEST(SpecialEntries, EndingKindsEndTheGameAndTheOthersResumeTheClock) {
  for (int kind = kSashiteToryo; kind <= kSashiteJishogi; ++kind) {
    const SpecialEntryRule r = RuleForSpecialEntry(kind);
    EXPECT_TRUE(r.ends && !r.throughDocument && r.refusal == nullptr && !r.resumesClock) << kind;
  }
  // This kind lies outside the range of the loop, where throughDocument must be false.
  EXPECT_TRUE(RuleForSpecialEntry(kSashiteSennichite).throughDocument);
  struct Case {
    int kind;
    const char* message;
  } refused[] = {{kSashiteMatta, "待ったには未対応です"_sj},
                 {kSashiteChudan, "中断には未対応です"_sj},
                 {kSashiteSaikai, "未対応の動作をしました。"_sj},
                 {kSashiteTsumi, "未対応の動作をしました。"_sj}};
  for (const Case& c : refused) {
    const SpecialEntryRule r = RuleForSpecialEntry(c.kind);
    EXPECT_FALSE(r.ends);
    EXPECT_STREQ(r.refusal, c.message);
    EXPECT_TRUE(r.resumesClock);
  }
}

}  // namespace
