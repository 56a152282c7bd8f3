#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "record/kyokumen.h"
#include "record/sashite_ref_list.h"

class KyokumenNode;
class KyokumenTable;
class SashiteNode;
struct EngineInfo;

// Chooses the position that a new move joins among the equal positions of
// the record (none of them an ancestor of the move): an index into
// candidates, or a negative value for a position of its own.
using MergePolicy = int (*)(std::span<KyokumenNode* const> candidates);
// The readers' and the merge's policy: the first candidate.
int MergeFirstCandidate(std::span<KyokumenNode* const> candidates);

// One position of a record: its board, its outgoing moves (owned, one
// selected) and its incoming moves (one selected). A position is freed when
// its last incoming move goes.
class KyokumenNode {
 public:
  // The 平手 start position at ply 0.
  KyokumenNode();
  KyokumenNode(const Kyokumen& board, int ply);
  KyokumenNode(const KyokumenNode&) = delete;
  KyokumenNode& operator=(const KyokumenNode&) = delete;
  // Deletes the outgoing moves, not the positions they lead to.
  ~KyokumenNode();

  int NextCount() const { return static_cast<int>(nexts_.size()); }
  int NextSelected() const { return nextSelected_; }
  // nullptr for an index out of range / without moves.
  SashiteNode* Next(int index) const;
  SashiteNode* SelectedNext() const { return Next(nextSelected_); }
  int IndexOfNext(const SashiteNode* node) const;
  bool SelectNext(int index);

  // Adds a move below this position and returns its node: an equal move
  // already there is returned (and selected with select) as it is. Without a
  // table the node gets no target; with a policy the target may be an equal
  // position that is not this one or an ancestor. A special entry ends its
  // line, so its target is always its own.
  SashiteNode* AddSashite(const Sashite& move, int seconds, const EngineInfo* info, int index, KyokumenTable* table,
                          MergePolicy policy, bool select);
  // Inserts at index (the end when out of range); returns the index. The
  // selection moves to the new node with select, else stays on its move.
  int InsertSashite(std::unique_ptr<SashiteNode> node, int index, bool select);
  // Deletes one outgoing move node, leaving its target alone.
  void RemoveSashiteAt(int index);
  void DeleteAllSashite();
  // Deletes every outgoing move and every position that no move reaches any
  // more; true when there was a move. Without recursion, so a line of any
  // length is safe.
  bool DeleteSubtree(KyokumenTable* table);
  // The same for one move (an index out of range: the selected one).
  bool DeleteBranch(int index, KyokumenTable* table);
  bool RemovePrev(const SashiteNode* node) { return prevs.Remove(node); }
  // True when position is this one or lies on some incoming line above it.
  bool HasAncestor(const KyokumenNode* position) const;
  // Those of the positions that are this one or lie above it.
  std::vector<const KyokumenNode*> AncestorsAmong(const std::unordered_set<const KyokumenNode*>& positions) const;
  // Adds every move below other (a position of another record) here, joining
  // equal positions, and appends each move's comment unless the move here
  // already carries it.
  void MergeFrom(const KyokumenNode& other, KyokumenTable& table);
  void ComputeHash() { hash = kyokumen.Hash(); }

  SashiteRefList prevs;
  int32_t tesuu = 0;
  std::array<uint32_t, 2> hash{};  // low, high
  Kyokumen kyokumen;
  int32_t mark = 0;  // scratch of one operation, 0 between operations

 private:
  friend class KyokumenTable;
  friend class SashiteNode;

  // The target of move loses the move; a target left without incoming moves
  // is queued in orphans.
  static void DetachTarget(SashiteNode& move, std::vector<KyokumenNode*>& orphans);
  // Frees the queued positions and every position that only they reached.
  static void DeleteOrphans(std::vector<KyokumenNode*>& orphans, KyokumenTable* table);
  KyokumenNode* JoinedTarget(const Kyokumen& board, const KyokumenTable& table, MergePolicy policy) const;

  std::vector<std::unique_ptr<SashiteNode>> nexts_;
  int32_t nextSelected_ = 0;
  KyokumenNode* hashNext_ = nullptr;
  KyokumenNode* hashPrev_ = nullptr;
};
