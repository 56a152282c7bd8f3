#pragma once

#include "record/kifu_session.h"
#include "record/sashite.h"

// What a game does after an ordinary move was added to the record: the end
// tests in their order over the session standing on the new position.
enum class MoveVerdict {
  kGoesOn,
  kGoesOnWithCheck,    // "王手です" when the option asks for it
  kTakeBackSelfCheck,  // the human left or put its own king in check
  kKingCaptured,       // 負け for the side now to move
  kSennichite,         // entry kind 9, 10 or 11 (repetitionKind)
  kPawnDropMate,       // 反則勝ち for the mated side
  kPawnDropWarning,    // blindfold levels 0-4: taken back, costs nothing
  kPawnDropFoul,       // blindfold, fouls left: taken back, costs one
  kMate,               // 詰み for the side now to move
};

struct MoveJudgement {
  MoveVerdict verdict = MoveVerdict::kGoesOn;
  int repetitionKind = 0;
};

struct MoveContext {
  bool moverHuman = false;
  bool nextHuman = false;  // the side to move after the move
  int blindLevel = -1;     // the level in the blindfold dojo, -1 elsewhere
  int foulAllowance = 0;
  bool tellOute = false;
};

MoveJudgement JudgeMove(const KifuSession& session, const Sashite& move, const MoveContext& context);

// How a game takes a special entry applied to it: 投了 to 持将棋 end it
// through the record, 千日手 through the document; the others are refused
// with their message and the clock, stopped for the move, runs on.
struct SpecialEntryRule {
  bool ends = false;
  bool throughDocument = false;
  const char* refusal = nullptr;  // CP932
  bool resumesClock = false;
};
SpecialEntryRule RuleForSpecialEntry(int kind);
