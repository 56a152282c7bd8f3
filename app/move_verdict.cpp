/*
 * Classifies the position after a move by running its tests in a fixed order and returning at the
 * first that matches, so the order is itself a rule. A second function sorts special entries into
 * ending the game or being refused. Both only compute an answer and leave the session as it was.
 */
#include "app/move_verdict.h"

#include "platform/sj_literal.h"
#include "record/koma.h"

MoveJudgement JudgeMove(const KifuSession& session, const Sashite& move, const MoveContext& c) {
  const Kyokumen& board = session.kyokumen;
  const int next = board.teban;
  const int mover = 1 - next;
  const bool blind = c.blindLevel >= 0;
  if (c.moverHuman && !blind && board.IsOute(mover)) return {MoveVerdict::kTakeBackSelfCheck};
  if (move.captured != 0 && koma::Type(move.captured) == koma::kOu) return {MoveVerdict::kKingCaptured};
  if (const int repetition = session.CheckSennichite(); repetition != 0) {
    return {MoveVerdict::kSennichite, repetition};
  }
  // Past this line the side to move is known to be in check, which the pawn-drop and mate tests
  // below rely on.
  if (!board.IsOute(next)) return {MoveVerdict::kGoesOn};
  if (board.IsUchifuzume(move)) {
    // At level 5 an allowance of 0 ends the game and an allowance of 1 gives a foul; level 3 gives
    // a warning whatever the allowance.
    if (!blind || (c.blindLevel >= 5 && c.foulAllowance <= 0)) return {MoveVerdict::kPawnDropMate};
    return {c.blindLevel < 5 ? MoveVerdict::kPawnDropWarning : MoveVerdict::kPawnDropFoul};
  }
  // Mate is tested for a human alone; a mated computer still gets kGoesOn here.
  if (!c.nextHuman) return {MoveVerdict::kGoesOn};
  if (!board.HasLegalSashite()) return {MoveVerdict::kMate};
  return {c.tellOute && !blind ? MoveVerdict::kGoesOnWithCheck : MoveVerdict::kGoesOn};
}

SpecialEntryRule RuleForSpecialEntry(int kind) {
  // The kinds between these two must stay consecutive, and a kind inside the range never reaches
  // the tests below.
  if (kind >= kSashiteToryo && kind <= kSashiteJishogi) return {true, false};
  if (kind == kSashiteSennichite) return {true, true};
  const char* refusal = kind == kSashiteMatta    ? "待ったには未対応です"_sj
                        : kind == kSashiteChudan ? "中断には未対応です"_sj
                                                 : "未対応の動作をしました。"_sj;
  return {false, false, refusal, true};
}
