/*
 * Keeps the strings in a chain of blocks: appends go straight to last_, while counting and indexed
 * reads walk from the embedded first block.
 */
#include "record/sj_string_list.h"

namespace {
const SjString kNoEntry;
}  // namespace

SjStringList::~SjStringList() { Clear(); }

int SjStringList::Count() const {
  int count = 0;
  for (const Block* b = &first_; b != nullptr; b = b->next) count += b->count;
  return count;
}

// Each block passed takes its count off i, so with a full first block index 20 reads slot 4 of the
// second.
const SjString& SjStringList::Get(int i) const {
  if (i < 0) return kNoEntry;
  for (const Block* b = &first_; b != nullptr; b = b->next) {
    if (i < b->count) return b->slots[i];
    i -= b->count;
  }
  return kNoEntry;
}

void SjStringList::Append(const SjString& text) {
  if (last_->count == kBlockSize) {
    last_->next = new Block;
    last_ = last_->next;
  }
  last_->slots[last_->count++].Assign(text);
}

void SjStringList::Clear() {
  // Block by block, so a long chain is freed without recursion.
  for (Block* b = first_.next; b != nullptr;) {
    Block* next = b->next;
    delete b;
    b = next;
  }
  // first_ is a member and cannot be deleted, so its strings are emptied in place.
  for (SjString& s : first_.slots) s.Empty();
  first_.count = 0;
  first_.next = nullptr;
  last_ = &first_;
}
