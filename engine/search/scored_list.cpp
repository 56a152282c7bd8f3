/*
 * Builds, sorts, prunes and reorders move lists by changing links only; the entries stay where
 * they are in the caller's array. A change may replace the head, so callers must take the returned
 * head or the updated reference. Loops that unlink or append read the next pointer first, because
 * both operations overwrite an entry's links.
 */
#include "engine/search/scored_list.h"

#include <algorithm>
#include <array>

#include "engine/position/move_pruning.h"

namespace {

// Links the entries in the order of `order`, which must not be empty.
ScoredMove* LinkInOrder(std::span<ScoredMove* const> order) {
  for (size_t i = 0; i < order.size(); ++i) {
    order[i]->prev = i > 0 ? order[i - 1] : nullptr;
    order[i]->next = i + 1 < order.size() ? order[i + 1] : nullptr;
  }
  return order.front();
}

// Overwrites both links of the entry; a null tail means the list is empty and the entry becomes
// its head.
void Append(ScoredMove*& head, ScoredMove*& tail, ScoredMove* e) {
  e->prev = tail;
  e->next = nullptr;
  if (tail) {
    tail->next = e;
  } else {
    head = e;
  }
  tail = e;
}

constexpr int kWholeList = 593;

}  // namespace

ScoredMove* MakeListNodes(std::span<ScoredMove> entries, EngineMove* moves, int category) {
  ScoredMove* head = nullptr;
  ScoredMove* tail = nullptr;
  size_t used = 0;
  // Moves beyond the room in the entries are left out.
  for (EngineMove* m = moves; m && used < entries.size(); m = m->next) {
    ScoredMove* e = &entries[used++];
    *e = {m, 0, 0, category, 0, nullptr, nullptr};
    Append(head, tail, e);
  }
  return head;
}

ScoredMove* MakeListNodesFromArray(std::span<ScoredMove> entries, std::span<EngineMove> moves, int category) {
  ScoredMove* head = nullptr;
  ScoredMove* tail = nullptr;
  const size_t n = std::min(entries.size(), moves.size());
  // Follows the array's order and ignores the moves' own links.
  for (size_t i = 0; i < n; ++i) {
    entries[i] = {&moves[i], 0, 0, category, 0, nullptr, nullptr};
    Append(head, tail, &entries[i]);
  }
  return head;
}

// Insertion into the sorted part from its end, behind every entry that
// scores at least as much: stable, and bounded by nothing but the list.
ScoredMove* SortScoredList(ScoredMove* head) {
  ScoredMove* sorted = nullptr;
  ScoredMove* tail = nullptr;
  for (ScoredMove* e = head; e;) {
    ScoredMove* next = e->next;
    ScoredMove* after = tail;
    while (after && after->score < e->score) after = after->prev;
    // Also true for the first entry, when both are null. Scores 5, 9, 5 give 9, 5, 5: the 9 walks
    // past the first 5 to the front, while the second 5 stops behind its equal. Otherwise an entry
    // follows the insertion point, so `before` is never null.
    if (after == tail) {
      Append(sorted, tail, e);
    } else {
      ScoredMove* before = after ? after->next : sorted;
      e->prev = after;
      e->next = before;
      before->prev = e;
      if (after) {
        after->next = e;
      } else {
        sorted = e;
      }
    }
    e = next;
  }
  return sorted;
}

ScoredMove* UnlinkScored(ScoredMove* entry, ScoredMove* head) {
  if (entry->prev) entry->prev->next = entry->next;
  if (entry->next) entry->next->prev = entry->prev;
  if (entry == head) head = entry->next;
  entry->prev = entry->next = nullptr;
  return head;
}

ScoredMove* RemoveUnscored(ScoredMove* head) {
  for (ScoredMove* e = head; e;) {
    ScoredMove* next = e->next;
    if (e->score == kUnscored) head = UnlinkScored(e, head);
    e = next;
  }
  return head;
}

ScoredMove* PruneScoredList(const EnginePosition& pos, ScoredMove* head, int depth) {
  if (!head) return head;
  for (ScoredMove* e = head->next; e;) {
    ScoredMove* next = e->next;
    if (IsPrunedMove(pos, *e->move, depth)) head = UnlinkScored(e, head);
    e = next;
  }
  return head;
}

RootWidth WidthAtDepth(int depth) {
  if (depth == 5 || depth == 6) return {kWholeList, kWholeList};
  // Depth 10 still keeps up to 593 entries, depth 11 only 5.
  return depth <= 10 ? RootWidth{kWholeList, 0} : RootWidth{5, 0};
}

int CutToWidth(const EnginePosition& pos, ScoredMove* head, int depth) {
  if (!head) return 0;
  // PruneScoredList spares the first entry it is given, so the list's first two entries both
  // survive and the returned head can be ignored.
  PruneScoredList(pos, head->next, depth);
  const RootWidth width = WidthAtDepth(depth);
  const int keep = width.more == 0 ? width.keep : width.keep + width.more;
  int kept = 1;
  ScoredMove* e = head;
  // The head is already counted. With a width of 5 and 8 entries, the walk ends on the fifth and
  // the last three are detached.
  for (; e->next && kept < keep; e = e->next) ++kept;
  if (e->next) {
    e->next->prev = nullptr;
    e->next = nullptr;
  }
  return kept;
}

void SpliceList(ScoredMove*& head, ScoredMove*& end, ScoredMove* first, ScoredMove* current) {
  constexpr size_t kMaxEntries = 1000;  // the list arena
  std::array<ScoredMove*, kMaxEntries> order;
  size_t n = 0;
  const auto add = [&](ScoredMove* e) {
    if (n < kMaxEntries) order[n++] = e;
  };
  const auto addRange = [&](ScoredMove* from, const ScoredMove* to) {
    for (ScoredMove* e = from; e && e != to; e = e->next) {
      if (e != first && e != current) add(e);
    }
  };
  // The new order is gathered in full before any link changes, since the ranges are walked over
  // the old links. For A B C D E F with first B, current D and end F, the result is D B E A C F
  // and `end` becomes A.
  ScoredMove* const oldEnd = end;
  add(current);
  if (first && first != current) add(first);
  addRange(current->next, oldEnd);
  const size_t searchedBefore = n;
  addRange(head, current);
  if (n > searchedBefore) end = order[searchedBefore];
  addRange(oldEnd, nullptr);
  head = LinkInOrder({order.data(), n});
}

ScoredMove* MoveToFront(ScoredMove* entry, ScoredMove* head) {
  if (entry == head) return entry;
  head = UnlinkScored(entry, head);
  entry->next = head;
  if (head) head->prev = entry;
  return entry;
}

void InitWindow(int& alpha, int& beta) {
  // The bounds are the scores of a lost and of a mating root.
  alpha = -1000000;
  beta = 1000000;
}
