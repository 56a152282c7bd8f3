/*
 * Walks the record's graph, where a move leads to a position and the position's selected next move
 * continues the line. The lookups return a move or position and change no selection. The Go
 * methods call them and pass the result to ShowMove, which brings the observer up to date. Several
 * lines may reach one position, so the way back has to choose among its incoming moves.
 */
#include <algorithm>

#include "record/kifu.h"

int Kifu::MainLineTesuu() const {
  int count = 0;
  for (const SashiteNode* m = Root()->to->SelectedNext(); m != nullptr && m->to != nullptr; m = m->to->SelectedNext()) {
    ++count;
  }
  return count;
}

// Returns the first entry at or past ply, or one without a position if that comes sooner; nullptr
// means the line ended before ply.
SashiteNode* Kifu::SashiteAt(int ply) const {
  SashiteNode* m = Root();
  while (m->to != nullptr && m->to->tesuu < ply) {
    m = m->to->SelectedNext();
    if (m == nullptr) return nullptr;
  }
  return m;
}

KyokumenNode* Kifu::MainLineKyokumen(int ply) const {
  SashiteNode* m = SashiteAt(ply);
  return m != nullptr ? m->to : nullptr;
}

SashiteNode* Kifu::IsMainLine(SashiteNode* node) const {
  for (SashiteNode* m = Root(); m != nullptr && m->to != nullptr; m = m->to->SelectedNext()) {
    if (m == node) return node;
  }
  return nullptr;
}

SashiteNode* Kifu::FindSashite(SashiteNode* node, int ply) const {
  if (ply < 0 || node->to == nullptr) return node;
  SashiteNode* m = node;
  while (m->to != nullptr && m->to->tesuu < ply && m->to->SelectedNext() != nullptr) m = m->to->SelectedNext();
  // A node already past ply skips the loop above and climbs here by the selected incoming moves.
  while (m->to != nullptr && m->to->tesuu > ply && m->from != nullptr && m->from->prevs.Selected() != nullptr) {
    m = m->from->prevs.Selected();
  }
  return m;
}

SashiteNode* Kifu::NextSashite(SashiteNode* node, int index) const {
  const KyokumenNode* target = node->to;
  if (target == nullptr || target->NextCount() == 0) return node;
  SashiteNode* next = target->Next(index);
  return next != nullptr ? next : target->SelectedNext();
}

SashiteNode* Kifu::PrevSashite(SashiteNode* node, int index) const {
  const KyokumenNode* from = node->from;
  if (from == nullptr || from->prevs.Count() == 0) return node;
  SashiteNode* prev = from->prevs.At(index);
  return prev != nullptr ? prev : from->prevs.Selected();
}

SashiteNode* Kifu::NextInOrder(SashiteNode* node) const {
  if (node == nullptr) return Root();
  const KyokumenNode* target = node->to;
  // Only the first incoming move descends, so a position that several lines reach has its
  // continuation visited once.
  if (target != nullptr && target->prevs.At(0) == node && target->NextCount() > 0) return target->Next(0);
  // The next sibling, climbing through the first incoming move of each
  // from-position, the way the position was entered.
  for (SashiteNode* m = node; m->from != nullptr; m = m->from->prevs.At(0)) {
    const KyokumenNode* from = m->from;
    if (SashiteNode* sibling = from->Next(from->IndexOfNext(m) + 1)) return sibling;
    if (from->prevs.Count() == 0) break;
  }
  return nullptr;
}

SashiteNode* Kifu::ShowMove(SashiteNode* move, int refreshFrom) {
  if (observerOn_) {
    // With a display limit the rows are rebuilt before the selection moves; at -1 moving the
    // selection is enough.
    if (displayLimit_ != -1) RefreshObserver(refreshFrom);
    NotifySelect(move->to->tesuu);
  }
  return move;
}

SashiteNode* Kifu::GoTo(SashiteNode* node, int ply) {
  if (ply < 0) return Root();
  SashiteNode* found = FindSashite(node, ply);
  // The smaller ply covers both directions: going from 12 to 8 rebuilds from row 8, not 12.
  return ShowMove(found, std::min(node->to->tesuu, found->to->tesuu));
}

SashiteNode* Kifu::GoNext(SashiteNode* node, int index) {
  SashiteNode* next = NextSashite(node, index);
  return ShowMove(next, next->to->tesuu);
}

SashiteNode* Kifu::GoPrev(SashiteNode* node, int index) {
  SashiteNode* prev = PrevSashite(node, index);
  return ShowMove(prev, prev->to->tesuu);
}
