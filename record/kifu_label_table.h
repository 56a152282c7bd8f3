#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class KyokumenNode;

// The labels of a BKF file ("#% label kyoku1"), which name the positions
// that several lines reach: the reader finds a position by its name, the
// writer a name by its position.
class KifuLabelTable {
 public:
  // Registers name for position; -1 (nothing changes) when the name is taken.
  int Add(std::string_view name, KyokumenNode* position);
  // The position registered under name, or nullptr.
  KyokumenNode* Find(std::string_view name) const;
  // Registers name for position; -1 (nothing changes) when the position has
  // a name already.
  int AddKyokumen(std::string_view name, const KyokumenNode* position);
  // The name registered for position, or nullptr.
  const char* FindName(const KyokumenNode* position) const;
  void Clear();

 private:
  std::unordered_map<std::string, KyokumenNode*> positions_;
  std::unordered_map<const KyokumenNode*, std::string> names_;
};
