// Moving through the record and choosing among its lines.
#include <algorithm>

#include "app/mode_word.h"
#include "app/update_hint.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

using namespace mode_word;

// Clock returns copies, so both settings go through the session and are then stored back; without
// the two SetClock calls the replayed times would be lost.
void CVLSDoc::ReplayClocks() {
  ClockSetting sente = settings_.gameState.Clock(0);
  ClockSetting gote = settings_.gameState.Clock(1);
  session_->ReplayClocks(sente, gote);
  settings_.gameState.SetClock(0, sente);
  settings_.gameState.SetClock(1, gote);
}

void CVLSDoc::ClearClocks() {
  settings_.gameState.SetClock(0, ClockSetting{});
  settings_.gameState.SetClock(1, ClockSetting{});
}

// Returns true only when the session has moved. A relative target is clamped to the line, an
// absolute one outside it is refused: at ply 3 of 10, relative -5 goes to ply 0, while absolute -2
// returns false.
bool CVLSDoc::GoToPly(int target, bool relative) {
  const int c = CurrentPly();
  const int d = session_->kifu.MainLineTesuu();
  if (relative) target = std::clamp(c + target, 0, d);
  if (target < 0 || target > d) return false;
  const uint32_t w = settings_.modeWord;
  const bool replaying = (w & (BUSY_REPLAY | BUSY_PRELUDE)) != 0;
  // A running game blocks navigation unless a replay or prelude is under way.
  if (!IsViewingOrEditing(w) && !(Mode(w) == MODE_TAIKYOKU && replaying)) return false;
  view_.Validate();
  // Marks are cleared before the comparison with the current ply, so a call that moves nowhere
  // still removes them.
  view_.ClearMarks();
  if (target == c) return false;

  // Runs before the session moves, while session_->current is still the node being left.
  CommitComment();
  SashiteNode* before = session_->current;
  MoveSessionTo(session_->kifu.GoTo(session_->current, target));
  ReplayClocks();
  const bool oneStep = target == c + 1 || target == c - 1;
  Update(oneStep ? update_hint::kStep : update_hint::kPosition);
  if (target == c + 1) {
    // After a step forward the square reached by the previous move gets mark 0, and MarkLastMove
    // later gives the new one mark 1. The root has no from and is passed over.
    if (before->sashite.kind == kSashiteMove && before->from != nullptr) {
      view_.SetSquareMark(before->sashite.toFile, before->sashite.toRank, 0);
    }
    view_.AnimateMove(session_->current->sashite);
  } else if (target == c - 1) {
    // The session already stands one ply back here, so the move being undone is the selected next
    // of the position reached.
    view_.AnimateUndo(session_->current->to->SelectedNext()->sashite);
  }
  MarkLastMove();
  return true;
}

void CVLSDoc::MarkLastMove() {
  const Sashite& m = session_->current->sashite;
  const bool onBoard = m.toFile >= 1 && m.toFile <= 9 && m.toRank >= 1 && m.toRank <= 9;
  if (session_->current->from != nullptr && m.kind == kSashiteMove && onBoard) {
    view_.SetSquareMark(m.toFile, m.toRank, 1);
  }
}

// Changing a selection leaves session_->current on its old node. Stepping to a neighbouring ply
// and returning makes the second GoTo follow the new selection: after a branch switch at ply 12
// the path is 11, then 12 again.
void CVLSDoc::GoToAndBack(int away, int ply) {
  KifuSession& s = *session_;
  MoveSessionTo(s.kifu.GoTo(s.current, away));
  MoveSessionTo(s.kifu.GoTo(s.current, ply));
  ReplayClocks();
  Update(update_hint::kPosition);
  MarkLastMove();
}

void CVLSDoc::SwitchBranch(int direction) {
  if (Mode(settings_.modeWord) == MODE_TAIKYOKU) return;
  KyokumenNode* p = session_->current->from;
  if (p == nullptr || !ChooseBranch(p, direction)) return;
  const int n = CurrentPly();
  GoToAndBack(n - 1, n);
}

// The counterpart of SwitchBranch for a position reached by several moves: it leaves forwards, so
// that the way back runs through the newly selected previous move.
void CVLSDoc::SwitchMergeSource(int direction) {
  if (Mode(settings_.modeWord) == MODE_TAIKYOKU) return;
  KyokumenNode* q = session_->current->to;
  if (q->prevs.Count() < 2 || !ChooseMergeSource(q, direction)) return;
  const int n = CurrentPly();
  GoToAndBack(n + 1, n);
}

namespace {

// The step from the selected entry to the chosen one, or the direction.
std::optional<int> RelativeChoice(CVLSDoc& doc, std::vector<SashiteNode*> moves, int selected, int direction) {
  // A direction is passed on as it is and no dialog opens. Otherwise the result is a distance:
  // entry 3 chosen with 1 selected gives 2. Empty means cancelled, which differs from 0, the same
  // entry again.
  if (direction != 0) return direction;
  std::vector<std::string> texts;
  for (SashiteNode* m : moves) texts.emplace_back(m->Text().Text());
  const int chosen = doc.RunBranchDialog(texts, selected);
  if (chosen < 0) return std::nullopt;
  return chosen - selected;
}

}  // namespace

// Returns 0 when there is nothing to choose or the dialog was cancelled, otherwise 1, even if the
// selection stays as it was. Only a change accepted by SelectBranch marks the record modified.
int CVLSDoc::ChooseBranch(KyokumenNode* position, int direction) {
  if (position->tesuu < 0 || position->NextCount() <= 1) return 0;
  std::vector<SashiteNode*> moves;
  for (int i = 0; i < position->NextCount(); ++i) moves.push_back(position->Next(i));
  const int selected = position->NextSelected();
  std::optional<int> step = RelativeChoice(*this, moves, selected, direction);
  if (!step) return 0;
  if (*step == 0) return 1;
  if (session_->kifu.SelectBranch(position->tesuu, *step, true)) MarkModified();
  return 1;
}

int CVLSDoc::ChooseMergeSource(KyokumenNode* position, int direction) {
  if (position->tesuu < 0 || position->prevs.Count() <= 1) return 0;
  std::vector<SashiteNode*> moves;
  for (int i = 0; i < position->prevs.Count(); ++i) moves.push_back(position->prevs.At(i));
  const int selected = position->prevs.SelectedIndex();
  std::optional<int> step = RelativeChoice(*this, moves, selected, direction);
  if (!step) return 0;
  if (*step == 0) return 1;
  if (session_->kifu.SelectPrev(position->tesuu, *step, true)) MarkModified();
  return 1;
}

int CVLSDoc::RunBranchDialog(const std::vector<std::string>& texts, int selected) {
  return dialogs_.RunBranchSelect(texts, selected);
}

void CVLSDoc::OnKansho() {
  const uint32_t w = settings_.modeWord;
  if (Mode(w) == MODE_TAIKYOKU || (w & BUSY_ANALYZE)) return;
  // Mode, clocks and record times are touched only after loading has succeeded.
  if (!LoadFromIndex("kansho.dir", "棋譜を自動的に再生する(&A)"_sj, settings_.kansho.autoplay,
                     settings_.kansho.filename)) {
    return;
  }
  MoveSessionTo(session_->kifu.GoTo(session_->current, 0));
  session_->kifu.SetAllSeconds(0);
  ResetToUntitled();
  ClearClocks();
  SetMode(MODE_KANSHO);
  view_.NormalOrientation();
  Update(update_hint::kEverything);
  if (settings_.kansho.autoplay) {
    // The busy bit is added to the stored word, so the mode set just above is kept.
    SetMode(settings_.modeWord | BUSY_REPLAY);
    settings_.replayState = 0;
    view_.StartCommentedReplay();
  }
}
