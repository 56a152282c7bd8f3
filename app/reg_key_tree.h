#pragma once

// A snapshot of one profile section with its values and everything below
// it, made to delete the section whole (the store deletes only empty
// sections). A node is named relative to its parent; the section it stands
// for is the parent's section (passed in, as an open key would be) followed
// by that name.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_store.h"

class RegKeyTree {
 public:
  RegKeyTree(std::optional<std::string> name, RegKeyTree* parent);

  // Fills the snapshot of the section under parentKey; false when the node
  // has no name or the section does not exist. A child that fails to load
  // stays with an empty snapshot.
  bool Load(const ProfileStore& store, const SectionPath& parentKey);
  // Deletes the snapshot's sub-sections, then its values, then the section;
  // false at the first failure (what went before stays deleted), and false
  // when the section gained values or sub-sections since the snapshot, which
  // then stays.
  bool Delete(ProfileStore& store, const SectionPath& parentKey);

  // Remove the first entry of that exact name from the snapshot; false when
  // there is none.
  bool DropValue(std::string_view valueName);
  bool DropChild(std::string_view childName);
  // Empties the snapshot: name, values and children.
  void Free();

  const std::optional<std::string>& Name() const { return name_; }
  int Depth() const { return depth_; }
  const std::vector<ProfileValue>& Values() const { return values_; }
  const std::vector<std::unique_ptr<RegKeyTree>>& Children() const { return children_; }
  const RegKeyTree* Parent() const { return parent_; }

 private:
  SectionPath KeyUnder(const SectionPath& parentKey) const;

  std::optional<std::string> name_;
  int depth_;
  std::vector<ProfileValue> values_;
  std::vector<std::unique_ptr<RegKeyTree>> children_;
  RegKeyTree* parent_;
};
