/*
 * Keeps an attached move list equal to the main line. RefreshObserver drops the rows from a ply on
 * and adds them again from the selected moves, between BeginUpdate and EndUpdate. NotifyChanged
 * obeys observerOn_, but a direct RefreshObserver needs only an observer and turns the flag on.
 */
#include "platform/sj_literal.h"
#include "record/kifu.h"

void Kifu::SetObserver(KifuObserver* observer) {
  observer_ = observer;
  observerOn_ = false;
  EnableObserver(true);
}

void Kifu::EnableObserver(bool on) {
  if (observer_ == nullptr) {
    observerOn_ = false;
    return;
  }
  observerOn_ = on;
  if (on) RefreshObserver(0);
}

void Kifu::NotifySelect(int ply) {
  if (observer_ != nullptr) observer_->Select(ply);
}

void Kifu::NotifyChanged(int ply) {
  if (observerOn_) RefreshObserver(ply);
}

int Kifu::RowMarks(const SashiteNode& move) {
  int marks = 0;
  if (!move.comment.IsEmpty()) marks |= KifuObserver::kMarkComment;
  if (move.from != nullptr && move.from->NextCount() >= 2) marks |= KifuObserver::kMarkBranch;
  if (move.to != nullptr && move.to->prevs.Count() >= 2) marks |= KifuObserver::kMarkJoin;
  return marks;
}

void Kifu::RefreshObserver(int ply) {
  if (observer_ == nullptr) return;
  observerOn_ = true;
  // Saved first because Select(ply) below changes it; it is put back after EndUpdate.
  const int selection = observer_->GetSelection();
  observer_->BeginUpdate();
  SashiteNode* m = Root();
  while (m != nullptr && m->to->tesuu < ply) m = m->to->SelectedNext();
  if (m != nullptr && m->to->tesuu == ply) {
    observer_->Select(ply);
    observer_->RemoveFrom(ply);
    SjString row;
    for (; m != nullptr; m = m->to->SelectedNext()) {
      // The limit is inclusive: at 5, row 5 is still added and row 6 ends the loop.
      if (displayLimit_ != -1 && displayLimit_ < m->to->tesuu) break;
      if (m == Root()) {
        observer_->Add(m->Text().Text(), RowMarks(*m), -1);
        continue;
      }
      row.Empty();
      row.AppendInt(m->to->tesuu);
      row.Append("："_sj);
      row.Append(m->Text().Text());
      observer_->Add(row.Text(), RowMarks(*m), m->seconds);
    }
  }
  observer_->EndUpdate();
  if (selection >= 0) observer_->Select(selection);
}
