#pragma once

#include <cstdint>

#include "record/sj_string.h"

// An ordered list of strings kept in chained blocks of 16; the list object
// itself is the first block. Holds the header lines of a record that no
// field takes, in file order.
class SjStringList {
 public:
  static constexpr int kBlockSize = 16;

  SjStringList() = default;
  SjStringList(const SjStringList&) = delete;
  SjStringList& operator=(const SjStringList&) = delete;
  ~SjStringList();

  int Count() const;
  // The string at index i, or an empty string for an index out of range.
  const SjString& Get(int i) const;
  void Append(const SjString& text);
  // Frees the chained blocks and empties the list.
  void Clear();

 private:
  struct Block {
    int32_t count = 0;
    Block* next = nullptr;
    SjString slots[kBlockSize];
  };

  Block first_;
  Block* last_ = &first_;
};
