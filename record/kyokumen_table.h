#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "record/kyokumen.h"

class KyokumenNode;

// The positions of a record by their 64-bit hash: 997 buckets, each chain
// sorted by (high, low) with later entries after equal hashes. The table
// does not own its positions.
class KyokumenTable {
 public:
  static constexpr int kBucketCount = 997;

  KyokumenTable() = default;
  KyokumenTable(const KyokumenTable&) = delete;
  KyokumenTable& operator=(const KyokumenTable&) = delete;

  void Insert(KyokumenNode* position);
  // 0, or -1 when the position is not in the table.
  int Remove(KyokumenNode* position);
  // The first position with the same hash and an equal board, or nullptr.
  KyokumenNode* Find(const KyokumenNode& position) const;
  KyokumenNode* FindKyokumen(const Kyokumen& board) const;
  // Every position with this hash and an equal board, in chain order.
  std::vector<KyokumenNode*> FindAll(const Kyokumen& board, const std::array<uint32_t, 2>& hash) const;
  // Unlinks every chain.
  void Clear();

  template <typename Visit>
  void ForEach(Visit visit) const;

 private:
  static int Bucket(const std::array<uint32_t, 2>& hash) {
    return static_cast<int>((hash[0] ^ hash[1]) % kBucketCount);
  }
  KyokumenNode* FirstWithHash(const std::array<uint32_t, 2>& hash) const;
  KyokumenNode* FindEqual(const Kyokumen& board, const std::array<uint32_t, 2>& hash) const;

  std::array<KyokumenNode*, kBucketCount> buckets_{};
  // The last position in its chain of each hash in the table.
  std::unordered_map<uint64_t, KyokumenNode*> lastWithHash_;
};

#include "record/kyokumen_node.h"

template <typename Visit>
void KyokumenTable::ForEach(Visit visit) const {
  for (KyokumenNode* head : buckets_) {
    for (KyokumenNode* p = head; p != nullptr; p = p->hashNext_) visit(*p);
  }
}
