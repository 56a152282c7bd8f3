/*
 * Edits the record at positions and moves of the main line and keeps the move list in step. The
 * branch edits share one course: the ply is turned into a position, the position is changed,
 * RenumberSelectedLine repairs the line, and NotifyChanged gets the ply to relist from. That order
 * matters, because the list would otherwise be filled from old plies and selections.
 */
#include "record/kifu.h"

SashiteNode* Kifu::AddSashite(int ply, const Sashite& move, int seconds, const EngineInfo* info, int index,
                              MergePolicy policy) {
  KyokumenNode* position = MainLineKyokumen(ply);
  if (position == nullptr) return nullptr;
  SashiteNode* node = position->AddSashite(move, seconds, info, index, &Table(), policy, true);
  RenumberSelectedLine(position);
  // The position's own row stays as it is: with the position at ply 3, relisting starts at 4.
  NotifyChanged(position->tesuu + 1);
  return node;
}

bool Kifu::DeleteBranch(int ply, int index) {
  KyokumenNode* position = MainLineKyokumen(ply);
  if (position == nullptr || !position->DeleteBranch(index, &Table())) return false;
  // The line below may now run through another branch, whose plies and incoming selections can be
  // out of date.
  RenumberSelectedLine(position);
  NotifyChanged(position->tesuu);
  return true;
}

// A relative index wraps round: with 3 choices and the first selected, -1 gives ((0 - 1) % 3 + 3)
// % 3 = 2. The added count is needed because % keeps the minus sign. A step of count or more is
// refused, in relative use too.
bool Kifu::PickIndex(int count, int selected, int index, bool relative, int* picked) {
  if (count == 0 || index >= count || (!relative && index < 0)) return false;
  *picked = relative ? ((selected + index) % count + count) % count : index;
  return true;
}

bool Kifu::SelectBranch(int ply, int index, bool relative) {
  KyokumenNode* position = MainLineKyokumen(ply);
  int picked = 0;
  if (position == nullptr || !PickIndex(position->NextCount(), position->NextSelected(), index, relative, &picked)) {
    return false;
  }
  position->SelectNext(picked);
  RenumberSelectedLine(position);
  NotifyChanged(position->tesuu);
  return true;
}

bool Kifu::SelectPrev(int ply, int index, bool relative) {
  KyokumenNode* position = MainLineKyokumen(ply);
  int picked = 0;
  if (position == nullptr ||
      !PickIndex(position->prevs.Count(), position->prevs.SelectedIndex(), index, relative, &picked)) {
    return false;
  }
  position->prevs.Select(picked);
  // Up the chosen line: every position above selects the move on the way.
  for (SashiteNode* m = position->prevs.Selected(); m != nullptr && m->from != nullptr; m = m->from->prevs.Selected()) {
    m->from->SelectNext(m->from->IndexOfNext(m));
  }
  // Starts from the top, not from this position, because the moves above have changed and the new
  // way here may be longer or shorter.
  RenumberSelectedLine(StartKyokumen());
  NotifyChanged(0);
  return true;
}

bool Kifu::SetComment(int ply, const char* text) {
  SashiteNode* move = SashiteAt(ply);
  if (move == nullptr) return false;
  SjString trimmed(text);
  trimmed.TrimRight();
  // Compares after trimming, so text that differs only in spaces at its end counts as unchanged
  // and gives false.
  if ((move->comment.IsEmpty() && trimmed.IsEmpty()) || move->comment == trimmed) return false;
  move->comment = trimmed;
  if (observer_ != nullptr) observer_->SetMarks(move->to->tesuu, RowMarks(*move));
  return true;
}

bool Kifu::SetSeconds(SashiteNode* node, int seconds) {
  if (IsMainLine(node) == nullptr) return false;
  node->seconds = seconds;
  // The root entry keeps its seconds too, but no row is updated for it.
  if (observerOn_ && node != Root()) observer_->SetSeconds(node->to->tesuu, seconds);
  return true;
}

// Reaches the moves of side branches too, not just the main line. The result tells whether the
// record has moves, not whether a value changed.
bool Kifu::SetAllSeconds(int seconds) {
  for (SashiteNode* m = NextInOrder(nullptr); m != nullptr; m = NextInOrder(m)) m->seconds = seconds;
  NotifyChanged(0);
  return StartKyokumen()->NextCount() > 0;
}
