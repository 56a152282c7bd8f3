/*
 * Builds, copies, moves and frees a graph of positions joined by moves. A root entry leads to the
 * start position, and the table lists the positions. Since several moves can lead to one position,
 * copying keeps a map from each source position to its single copy, so that joined lines stay
 * joined. Moves are held by unique_ptr, while positions are plain pointers that Free has deleted
 * through the root entry.
 */
#include "record/kifu_graph.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr Sashite kRootEntry(0, 0, 0, 0, 0, 0, 0, kSashiteRoot);

Kyokumen HirateBoard() {
  Kyokumen board;
  board.Init(teaiwari::kHirate);
  return board;
}

// Copies the content only; from and to stay unset, because they must point into the new graph.
std::unique_ptr<SashiteNode> CopyMove(const SashiteNode& source) {
  auto copy = std::make_unique<SashiteNode>(source.sashite);
  copy->seconds = source.seconds;
  copy->info = source.info;
  copy->comment = source.comment;
  return copy;
}

}  // namespace

KifuGraph::KifuGraph() : KifuGraph(HirateBoard()) {}

KifuGraph::KifuGraph(const Kyokumen& start)
    : root_(std::make_unique<SashiteNode>(kRootEntry)), table_(std::make_unique<KyokumenTable>()) {
  auto* position = new KyokumenNode(start, 0);
  root_->to = position;
  // The root entry is an incoming move of the start like any other, so a walk back along incoming
  // moves ends at it.
  position->prevs.Add(root_.get(), -1);
  table_->Insert(position);
}

KifuGraph::KifuGraph(const KifuGraph& other)
    : root_(CopyMove(*other.root_)), table_(std::make_unique<KyokumenTable>()) {
  std::unordered_map<const KyokumenNode*, KyokumenNode*> copies;
  // Gives the copy its target, made on the first arrival, and stands it at
  // the source move's place in the target's incoming list. Returns the new
  // position when one was made.
  const auto link = [&](const SashiteNode& source, SashiteNode& copy) -> KyokumenNode* {
    const KyokumenNode* target = source.to;
    if (target == nullptr) return nullptr;
    KyokumenNode* made = nullptr;
    auto [it, first] = copies.try_emplace(target, nullptr);
    if (first) {
      made = it->second = new KyokumenNode(target->kyokumen, target->tesuu);
      // Sized in full at once, because the walk may meet the incoming moves in another order than
      // the list has. A move at place 2 that arrives first goes to place 2, and places 0 and 1
      // wait for theirs.
      made->prevs.Resize(target->prevs.Count());
      table_->Insert(made);
    }
    copy.to = it->second;
    copy.to->prevs.Set(target->prevs.IndexOf(&source), &copy);
    return made;
  };

  // Depth first in move order, as a recursion would go, on a stack of our own.
  struct Frame {
    const KyokumenNode* source;
    KyokumenNode* copy;
    int next;
  };
  std::vector<Frame> stack;
  if (KyokumenNode* start = link(*other.root_, *root_)) stack.push_back({other.Start(), start, 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.source->NextCount()) {
      stack.pop_back();
      continue;
    }
    const SashiteNode& source = *frame.source->Next(frame.next++);
    auto owned = CopyMove(source);
    // Taken before owned is moved from; the node itself stays where it is when the position takes
    // it over.
    SashiteNode& copy = *owned;
    copy.from = frame.copy;
    frame.copy->InsertSashite(std::move(owned), -1, false);
    // Only a newly made position is pushed, so its moves are copied once and the walk ends even if
    // moves lead back to an earlier position.
    if (KyokumenNode* made = link(source, copy)) stack.push_back({source.to, made, 0});
  }
}

KifuGraph::KifuGraph(KifuGraph&& other) noexcept : root_(std::move(other.root_)), table_(std::move(other.table_)) {}

KifuGraph& KifuGraph::operator=(KifuGraph&& other) noexcept {
  if (this != &other) {
    // Must come before the root is replaced, since the positions below the old one are deleted
    // through it and the old table. The test above keeps a graph assigned to itself from being
    // freed.
    Free();
    root_ = std::move(other.root_);
    table_ = std::move(other.table_);
  }
  return *this;
}

KifuGraph::~KifuGraph() { Free(); }

void KifuGraph::Free() {
  // A graph that was moved from has neither root nor table, and its destructor still comes here.
  // The table is reset last because DeleteBelow works with it.
  if (root_ != nullptr) root_->DeleteBelow(table_.get());
  root_.reset();
  table_.reset();
}
