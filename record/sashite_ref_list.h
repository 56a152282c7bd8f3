#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SashiteNode;

// The incoming moves of a position, one of them selected; owns none of them.
class SashiteRefList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  int SelectedIndex() const { return selected_; }
  // nullptr for an index out of range.
  SashiteNode* At(int index) const;
  SashiteNode* Selected() const { return At(selected_); }
  int IndexOf(const SashiteNode* node) const;

  // Inserts the node at index (the end when out of range) and selects it;
  // a node already present only gives its index.
  int Add(SashiteNode* node, int index);
  // False when the node is absent. The selection stays on the selected move
  // while it remains, else falls to 0 when out of range.
  bool Remove(const SashiteNode* node);
  // False for an index out of range.
  bool Select(int index);
  // Moves node to index by swapping it with the move there; the selection
  // stays with the move it was on.
  void SwapInto(const SashiteNode* node, int index);
  // For a deep copy that fills the list slot by slot.
  void Resize(int count) { items_.resize(static_cast<std::size_t>(count), nullptr); }
  void Set(int index, SashiteNode* node) { items_[static_cast<std::size_t>(index)] = node; }

 private:
  std::vector<SashiteNode*> items_;
  int32_t selected_ = 0;
};
