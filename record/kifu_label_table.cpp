/*
 * Keeps two separate hash maps, name to position and position to name, so that a lookup either way
 * is direct; filling one leaves the other alone, and the positions are only pointed to, not owned.
 */
#include "record/kifu_label_table.h"

int KifuLabelTable::Add(std::string_view name, KyokumenNode* position) {
  return positions_.emplace(std::string(name), position).second ? 0 : -1;
}

KyokumenNode* KifuLabelTable::Find(std::string_view name) const {
  const auto found = positions_.find(std::string(name));
  return found != positions_.end() ? found->second : nullptr;
}

int KifuLabelTable::AddKyokumen(std::string_view name, const KyokumenNode* position) {
  return names_.emplace(position, std::string(name)).second ? 0 : -1;
}

const char* KifuLabelTable::FindName(const KyokumenNode* position) const {
  const auto found = names_.find(position);
  // The text belongs to names_ and is gone after Clear.
  return found != names_.end() ? found->second.c_str() : nullptr;
}

void KifuLabelTable::Clear() {
  positions_.clear();
  names_.clear();
}
