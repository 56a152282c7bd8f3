/*
 * Mirrors a section in memory and then deletes it from the bottom up, shrinking the mirror in step
 * with the store. Load has to come before Delete, because a section whose contents are not in the
 * mirror fails the last emptiness test. Each node passes its full path down as the parent key of
 * its children.
 */
#include "app/reg_key_tree.h"

#include <algorithm>
#include <utility>

RegKeyTree::RegKeyTree(std::optional<std::string> name, RegKeyTree* parent)
    : name_(std::move(name)), depth_(parent ? parent->depth_ + 1 : 0), parent_(parent) {}

SectionPath RegKeyTree::KeyUnder(const SectionPath& parentKey) const {
  SectionPath key = parentKey;
  // The name is dereferenced unchecked, so callers must first make sure that it is present.
  key.push_back(*name_);
  return key;
}

bool RegKeyTree::Load(const ProfileStore& store, const SectionPath& parentKey) {
  if (!name_) return false;
  const SectionPath key = KeyUnder(parentKey);
  const ProfileSection* section = store.Find(key);
  if (!section) return false;
  values_ = section->values;
  // Clearing first makes a second Load replace the children instead of adding to them.
  children_.clear();
  // Children keep a pointer to this node, so it must stay at its address while they exist.
  for (const auto& child : section->children) children_.push_back(std::make_unique<RegKeyTree>(child->name, this));
  for (const auto& child : children_) child->Load(store, key);
  return true;
}

bool RegKeyTree::Delete(ProfileStore& store, const SectionPath& parentKey) {
  if (!name_) return false;
  const SectionPath key = KeyUnder(parentKey);
  if (!store.Find(key)) return false;
  while (!children_.empty()) {
    if (!children_.front()->Delete(store, key)) return false;
    // Erased only once the child is gone from the store, so after a failure another Delete resumes
    // at the child that failed.
    children_.erase(children_.begin());
  }
  while (!values_.empty()) {
    if (!store.DeleteValue(key, values_.front().name)) return false;
    values_.erase(values_.begin());
  }
  // The section is looked up again because the snapshot is empty by now and proves nothing. An
  // entry removed with DropValue or DropChild is still in the store and stops the deletion here.
  const ProfileSection* section = store.Find(key);
  if (!section || !section->Empty()) return false;
  return store.DeleteSection(key);
}

bool RegKeyTree::DropValue(std::string_view valueName) {
  const auto it =
      std::find_if(values_.begin(), values_.end(), [&](const ProfileValue& v) { return v.name == valueName; });
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

bool RegKeyTree::DropChild(std::string_view childName) {
  const auto it =
      std::find_if(children_.begin(), children_.end(), [&](const auto& child) { return child->name_ == childName; });
  if (it == children_.end()) return false;
  children_.erase(it);
  return true;
}

void RegKeyTree::Free() {
  // Without a name, later calls to Load and Delete return false at once.
  name_.reset();
  values_.clear();
  children_.clear();
}
