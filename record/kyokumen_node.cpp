#include "record/kyokumen_node.h"

#include <cstring>
#include <set>
#include <unordered_set>
#include <utility>

#include "record/kyokumen_table.h"
#include "record/sashite_node.h"

namespace {

// True when text holds part at some character start.
bool ContainsAtCharStart(const SjString& text, const SjString& part) {
  const size_t length = static_cast<size_t>(part.Length());
  for (int i = 0; i + part.Length() <= text.Length(); i += IsSjLeadByte(text.Text()[i]) ? 2 : 1) {
    if (std::memcmp(text.Text() + i, part.Text(), length) == 0) return true;
  }
  return false;
}

// A merged move keeps its comment and gains the other record's, joined
// directly, unless it already carries that text: merging a record twice, or
// reaching one position of the other record by two lines, adds nothing more.
void JoinComment(SjString& comment, const SjString& other) {
  if (other.IsEmpty() || ContainsAtCharStart(comment, other)) return;
  comment.Append(other.Text());
}

}  // namespace

int MergeFirstCandidate(std::span<KyokumenNode* const> /*candidates*/) { return 0; }

KyokumenNode::KyokumenNode() {
  kyokumen.Init(teaiwari::kHirate);
  ComputeHash();
}

KyokumenNode::KyokumenNode(const Kyokumen& board, int ply) : tesuu(ply), kyokumen(board) { ComputeHash(); }

KyokumenNode::~KyokumenNode() = default;

SashiteNode* KyokumenNode::Next(int index) const {
  return index >= 0 && index < NextCount() ? nexts_[static_cast<size_t>(index)].get() : nullptr;
}

int KyokumenNode::IndexOfNext(const SashiteNode* node) const {
  for (int i = 0; i < NextCount(); ++i) {
    if (nexts_[static_cast<size_t>(i)].get() == node) return i;
  }
  return -1;
}

bool KyokumenNode::SelectNext(int index) {
  if (index < 0 || index >= NextCount()) return false;
  nextSelected_ = index;
  return true;
}

int KyokumenNode::InsertSashite(std::unique_ptr<SashiteNode> node, int index, bool select) {
  if (index < 0 || index > NextCount()) index = NextCount();
  const bool hadMoves = NextCount() > 0;
  nexts_.insert(nexts_.begin() + index, std::move(node));
  if (select) {
    nextSelected_ = index;
  } else if (hadMoves && index <= nextSelected_) {
    ++nextSelected_;
  }
  return index;
}

void KyokumenNode::RemoveSashiteAt(int index) {
  if (index < 0 || index >= NextCount()) return;
  nexts_.erase(nexts_.begin() + index);
  if (index < nextSelected_) --nextSelected_;
  if (nextSelected_ >= NextCount()) nextSelected_ = 0;
}

void KyokumenNode::DeleteAllSashite() {
  nexts_.clear();
  nextSelected_ = 0;
}

void KyokumenNode::DetachTarget(SashiteNode& move, std::vector<KyokumenNode*>& orphans) {
  KyokumenNode* target = std::exchange(move.to, nullptr);
  if (target == nullptr) return;
  target->RemovePrev(&move);
  if (target->prevs.Count() == 0) orphans.push_back(target);
}

void KyokumenNode::DeleteOrphans(std::vector<KyokumenNode*>& orphans, KyokumenTable* table) {
  while (!orphans.empty()) {
    KyokumenNode* p = orphans.back();
    orphans.pop_back();
    for (const auto& move : p->nexts_) DetachTarget(*move, orphans);
    if (table != nullptr) table->Remove(p);
    delete p;
  }
}

bool KyokumenNode::DeleteSubtree(KyokumenTable* table) {
  if (nexts_.empty()) return false;
  std::vector<KyokumenNode*> orphans;
  for (const auto& move : nexts_) DetachTarget(*move, orphans);
  DeleteAllSashite();
  DeleteOrphans(orphans, table);
  return true;
}

bool KyokumenNode::DeleteBranch(int index, KyokumenTable* table) {
  if (nexts_.empty()) return false;
  if (index < 0 || index >= NextCount()) index = nextSelected_;
  std::vector<KyokumenNode*> orphans;
  DetachTarget(*nexts_[static_cast<size_t>(index)], orphans);
  RemoveSashiteAt(index);
  DeleteOrphans(orphans, table);
  return true;
}

bool KyokumenNode::HasAncestor(const KyokumenNode* position) const { return !AncestorsAmong({position}).empty(); }

std::vector<const KyokumenNode*> KyokumenNode::AncestorsAmong(
    const std::unordered_set<const KyokumenNode*>& positions) const {
  // Each position is looked at once, however many lines lead to it: only a
  // position with several moves can be reached twice, so only those are
  // remembered, and a plain line is walked without any lookup. The walk
  // ends when every one of the positions was met.
  std::vector<const KyokumenNode*> found;
  std::unordered_set<const KyokumenNode*> seen;
  std::vector<const KyokumenNode*> pending{this};
  while (!pending.empty() && found.size() < positions.size()) {
    const KyokumenNode* p = pending.back();
    pending.pop_back();
    if (positions.contains(p)) found.push_back(p);
    for (int i = 0; i < p->prevs.Count(); ++i) {
      const KyokumenNode* above = p->prevs.At(i)->from;
      if (above == nullptr || (above->NextCount() > 1 && !seen.insert(above).second)) continue;
      pending.push_back(above);
    }
  }
  return found;
}

KyokumenNode* KyokumenNode::JoinedTarget(const Kyokumen& board, const KyokumenTable& table, MergePolicy policy) const {
  std::vector<KyokumenNode*> candidates = table.FindAll(board, board.Hash());
  if (candidates.empty()) return nullptr;
  // One walk up for all candidates: a line that repeats a position meets
  // each earlier occurrence as a candidate.
  std::unordered_set<const KyokumenNode*> joinable(candidates.begin(), candidates.end());
  for (const KyokumenNode* ancestor : AncestorsAmong(joinable)) joinable.erase(ancestor);
  std::erase_if(candidates, [&joinable](const KyokumenNode* c) { return !joinable.contains(c); });
  if (candidates.empty()) return nullptr;
  const int chosen = policy(candidates);
  return chosen >= 0 && chosen < static_cast<int>(candidates.size()) ? candidates[static_cast<size_t>(chosen)]
                                                                     : nullptr;
}

SashiteNode* KyokumenNode::AddSashite(const Sashite& move, int seconds, const EngineInfo* info, int index,
                                      KyokumenTable* table, MergePolicy policy, bool select) {
  for (int i = 0; i < NextCount(); ++i) {
    if (nexts_[static_cast<size_t>(i)]->sashite == move) {
      if (select) nextSelected_ = i;
      return nexts_[static_cast<size_t>(i)].get();
    }
  }
  auto owned = std::make_unique<SashiteNode>(move);
  SashiteNode* node = owned.get();
  node->seconds = seconds;
  CopyEngineInfo(&node->info, info);
  node->from = this;
  InsertSashite(std::move(owned), index, select);
  if (table == nullptr) return node;

  Kyokumen board = kyokumen;
  board.Move(move);
  const bool joins = policy != nullptr && move.kind == kSashiteMove;
  KyokumenNode* target = joins ? JoinedTarget(board, *table, policy) : nullptr;
  if (target == nullptr) {
    target = new KyokumenNode(board, tesuu + 1);
    table->Insert(target);
  }
  node->to = target;
  target->prevs.Add(node, -1);
  return node;
}

void KyokumenNode::MergeFrom(const KyokumenNode& other, KyokumenTable& table) {
  // Depth first in move order, as a recursion would go, on a stack of our
  // own. A pair already merged is not walked again: the second walk would
  // find every move in place and change nothing.
  struct Frame {
    KyokumenNode* here;
    const KyokumenNode* there;
    int next;
  };
  std::vector<Frame> stack{{this, &other, 0}};
  std::set<std::pair<const KyokumenNode*, const KyokumenNode*>> merged{{this, &other}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.there->NextCount()) {
      stack.pop_back();
      continue;
    }
    const SashiteNode& q = *frame.there->Next(frame.next++);
    SashiteNode* r = frame.here->AddSashite(q.sashite, q.seconds, &q.info, -1, &table, MergeFirstCandidate, false);
    JoinComment(r->comment, q.comment);
    if (q.to != nullptr && r->to != nullptr && merged.insert({r->to, q.to}).second) {
      stack.push_back({r->to, q.to, 0});
    }
  }
}
