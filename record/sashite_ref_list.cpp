/*
 * Keeps an ordered list of borrowed move pointers and the index of the selected one. Every change
 * of order or size also adjusts that index; in an empty list it is 0, and Selected gives nullptr.
 */
#include "record/sashite_ref_list.h"

#include <algorithm>
#include <utility>

SashiteNode* SashiteRefList::At(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
}

int SashiteRefList::IndexOf(const SashiteNode* node) const {
  const auto it = std::find(items_.begin(), items_.end(), node);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int SashiteRefList::Add(SashiteNode* node, int index) {
  // A duplicate leaves both the order and the selection as they were.
  if (const int present = IndexOf(node); present >= 0) return present;
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, node);
  selected_ = index;
  return index;
}

bool SashiteRefList::Remove(const SashiteNode* node) {
  const int index = IndexOf(node);
  if (index < 0) return false;
  items_.erase(items_.begin() + index);
  // With index 3 selected, removing index 1 makes it 2. Removing the selected move itself leaves
  // the index, which then names the move after it.
  if (index < selected_) --selected_;
  if (selected_ >= Count()) selected_ = 0;
  return true;
}

bool SashiteRefList::Select(int index) {
  if (index < 0 || index >= Count()) return false;
  selected_ = index;
  return true;
}

void SashiteRefList::SwapInto(const SashiteNode* node, int index) {
  const int from = IndexOf(node);
  if (from < 0 || from == index || index < 0 || index >= Count()) return;
  std::swap(items_[static_cast<size_t>(from)], items_[static_cast<size_t>(index)]);
  if (selected_ == from) {
    selected_ = index;
  } else if (selected_ == index) {
    selected_ = from;
  }
}
