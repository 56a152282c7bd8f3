/*
 * Keeps positions in hash buckets, as lists linked through the positions' own hashNext_ and
 * hashPrev_ fields and sorted by Key. Insert and Remove keep lastWithHash_ in step with the
 * chains. Lookups find the first equal hash and then compare boards, since different boards may
 * share a hash. A position's hash must not change while it is linked, because its bucket, its
 * place and its map entry all derive from it.
 */
#include "record/kyokumen_table.h"

namespace {

// The chain order: high word first, both unsigned.
uint64_t Key(const std::array<uint32_t, 2>& hash) { return static_cast<uint64_t>(hash[1]) << 32 | hash[0]; }

}  // namespace

void KyokumenTable::Insert(KyokumenNode* position) {
  const uint64_t key = Key(position->hash);
  KyokumenNode** link = &buckets_[static_cast<size_t>(Bucket(position->hash))];
  KyokumenNode* prev = nullptr;
  // After the last position of the same hash, found at once: a record that
  // repeats a position many times must not walk them all at every move.
  const auto last = lastWithHash_.find(key);
  if (last != lastWithHash_.end()) {
    prev = last->second;
    link = &prev->hashNext_;
  }
  // Passes the smaller keys when the hash is new; after the shortcut the next key is already
  // larger and the loop ends at once.
  while (*link != nullptr && Key((*link)->hash) <= key) {
    prev = *link;
    link = &(*link)->hashNext_;
  }
  position->hashNext_ = *link;
  position->hashPrev_ = prev;
  if (*link != nullptr) (*link)->hashPrev_ = position;
  *link = position;
  lastWithHash_[key] = position;
}

int KyokumenTable::Remove(KyokumenNode* position) {
  KyokumenNode*& head = buckets_[static_cast<size_t>(Bucket(position->hash))];
  // A chain's head has no predecessor either, so it must be told apart from an unlinked position.
  if (position->hashPrev_ == nullptr && head != position) return -1;
  const uint64_t key = Key(position->hash);
  const auto last = lastWithHash_.find(key);
  if (last != lastWithHash_.end() && last->second == position) {
    // Equal hashes are neighbours, so the predecessor takes over as last if it shares the hash.
    // This has to happen before hashPrev_ is cleared.
    KyokumenNode* before = position->hashPrev_;
    if (before != nullptr && before->hash == position->hash) {
      last->second = before;
    } else {
      lastWithHash_.erase(last);
    }
  }
  if (position->hashPrev_ != nullptr) {
    position->hashPrev_->hashNext_ = position->hashNext_;
  } else {
    head = position->hashNext_;
  }
  if (position->hashNext_ != nullptr) position->hashNext_->hashPrev_ = position->hashPrev_;
  // With the links cleared, a second Remove returns -1.
  position->hashNext_ = position->hashPrev_ = nullptr;
  return 0;
}

KyokumenNode* KyokumenTable::FirstWithHash(const std::array<uint32_t, 2>& hash) const {
  const uint64_t key = Key(hash);
  KyokumenNode* p = buckets_[static_cast<size_t>(Bucket(hash))];
  while (p != nullptr && Key(p->hash) < key) p = p->hashNext_;
  return p != nullptr && Key(p->hash) == key ? p : nullptr;
}

std::vector<KyokumenNode*> KyokumenTable::FindAll(const Kyokumen& board, const std::array<uint32_t, 2>& hash) const {
  std::vector<KyokumenNode*> found;
  for (KyokumenNode* p = FirstWithHash(hash); p != nullptr && p->hash == hash; p = p->hashNext_) {
    if (p->kyokumen.Equals(board)) found.push_back(p);
  }
  return found;
}

KyokumenNode* KyokumenTable::Find(const KyokumenNode& position) const {
  return FindEqual(position.kyokumen, position.hash);
}

KyokumenNode* KyokumenTable::FindKyokumen(const Kyokumen& board) const { return FindEqual(board, board.Hash()); }

KyokumenNode* KyokumenTable::FindEqual(const Kyokumen& board, const std::array<uint32_t, 2>& hash) const {
  for (KyokumenNode* p = FirstWithHash(hash); p != nullptr && p->hash == hash; p = p->hashNext_) {
    if (p->kyokumen.Equals(board)) return p;
  }
  return nullptr;
}

// Writes to each linked position, so they must still exist when this is called.
void KyokumenTable::Clear() {
  for (KyokumenNode*& head : buckets_) {
    for (KyokumenNode* p = head; p != nullptr;) {
      KyokumenNode* next = p->hashNext_;
      p->hashNext_ = p->hashPrev_ = nullptr;
      p = next;
    }
    head = nullptr;
  }
  lastWithHash_.clear();
}
