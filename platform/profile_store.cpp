/*
 * Keeps a profile as a tree of named sections that own their values and child sections, reached by
 * walking a path of names from the root. Reads yield nothing when a step of the path or the value
 * is missing. Writes create what is missing on the way, while deletions create nothing. Each
 * change asks Permit and leaves the tree as it was when refused. Edits touch the live tree only;
 * the memory store's Commit then takes a separate snapshot of it.
 */
#include "platform/profile_store.h"

#include <algorithm>
#include <utility>

const ProfileValue* ProfileSection::FindValue(std::string_view valueName) const {
  for (const ProfileValue& value : values) {
    if (value.name == valueName) return &value;
  }
  return nullptr;
}

ProfileValue* ProfileSection::FindValue(std::string_view valueName) {
  // The const overload does the search; the cast is allowed because this object is not const here.
  return const_cast<ProfileValue*>(std::as_const(*this).FindValue(valueName));
}

const ProfileSection* ProfileSection::FindChild(std::string_view childName) const {
  for (const auto& child : children) {
    if (child->name == childName) return child.get();
  }
  return nullptr;
}

ProfileSection* ProfileSection::FindChild(std::string_view childName) {
  return const_cast<ProfileSection*>(std::as_const(*this).FindChild(childName));
}

bool SameContent(const ProfileSection& a, const ProfileSection& b) {
  // Order counts: the same children in a different sequence compare as different.
  if (a.name != b.name || a.values != b.values || a.children.size() != b.children.size()) return false;
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    if (!SameContent(*a.children[i], *b.children[i])) return false;
  }
  return true;
}

ProfileSection CopySection(const ProfileSection& section) {
  ProfileSection copy{section.name, section.values, {}};
  copy.children.reserve(section.children.size());
  for (const auto& child : section.children) {
    // Children are held by unique_ptr and cannot be copied with the section, so each is cloned
    // recursively and the two trees share none.
    copy.children.push_back(std::make_unique<ProfileSection>(CopySection(*child)));
  }
  return copy;
}

const ProfileSection* ProfileStore::Find(const SectionPath& path) const {
  // An empty path skips the loop and gives the root itself.
  const ProfileSection* section = &root_;
  for (const std::string& name : path) {
    section = section->FindChild(name);
    if (!section) return nullptr;
  }
  return section;
}

ProfileSection* ProfileStore::FindMutable(const SectionPath& path) {
  return const_cast<ProfileSection*>(std::as_const(*this).Find(path));
}

std::optional<uint32_t> ProfileStore::ReadDword(const SectionPath& section, std::string_view name) const {
  const ProfileSection* s = Find(section);
  const ProfileValue* value = s ? s->FindValue(name) : nullptr;
  // Nothing is converted: a string value read as a number looks the same as a missing one.
  if (!value || value->type != ProfileValueType::kDword) return std::nullopt;
  return value->dword;
}

std::optional<std::string> ProfileStore::ReadString(const SectionPath& section, std::string_view name) const {
  const ProfileSection* s = Find(section);
  const ProfileValue* value = s ? s->FindValue(name) : nullptr;
  if (!value || value->type != ProfileValueType::kString) return std::nullopt;
  return value->text;
}

// The value to overwrite, created with its section and the section's parents
// when missing; null when writes are refused.
ProfileValue* ProfileStore::PrepareWrite(const SectionPath& section, std::string_view name) {
  // Asked before anything is created, so a refused write leaves no empty sections behind.
  if (!Permit(StoreOp::kWrite)) return nullptr;
  ProfileSection* s = &root_;
  for (const std::string& childName : section) {
    ProfileSection* child = s->FindChild(childName);
    if (!child) {
      // With only "a" present, a write to the path "a", "b" reuses "a" and adds "b" beneath it.
      s->children.push_back(std::make_unique<ProfileSection>());
      child = s->children.back().get();
      child->name = childName;
    }
    s = child;
  }
  if (ProfileValue* value = s->FindValue(name)) return value;
  ProfileValue& value = s->values.emplace_back();
  // Only the name is set here; the calling write method fills in type and content.
  value.name = name;
  return &value;
}

bool ProfileStore::WriteDword(const SectionPath& section, std::string_view name, uint32_t value) {
  ProfileValue* target = PrepareWrite(section, name);
  if (!target) return false;
  *target = ProfileValue{target->name, ProfileValueType::kDword, value, {}};
  return true;
}

bool ProfileStore::WriteString(const SectionPath& section, std::string_view name, std::string_view text) {
  ProfileValue* target = PrepareWrite(section, name);
  if (!target) return false;
  *target = ProfileValue{target->name, ProfileValueType::kString, 0, std::string(text)};
  return true;
}

bool ProfileStore::DeleteValue(const SectionPath& section, std::string_view name) {
  ProfileSection* s = FindMutable(section);
  // Permit is asked before the value is looked up, so deleting a missing value from an existing
  // section still counts as an attempt.
  if (!s || !Permit(StoreOp::kDeleteValue)) return false;
  const auto it =
      std::find_if(s->values.begin(), s->values.end(), [&](const ProfileValue& v) { return v.name == name; });
  if (it == s->values.end()) return false;
  s->values.erase(it);
  return true;
}

bool ProfileStore::DeleteSection(const SectionPath& section) {
  // The root cannot be deleted, and the end() - 1 below needs a non-empty path.
  if (section.empty()) return false;
  ProfileSection* parent = FindMutable(SectionPath(section.begin(), section.end() - 1));
  if (!parent) return false;
  auto& children = parent->children;
  const auto it =
      std::find_if(children.begin(), children.end(), [&](const auto& c) { return c->name == section.back(); });
  // A section that still holds something is kept. Permit comes last, so a call that fails for
  // another reason uses up none of the counts set by FailAfter.
  if (it == children.end() || !(*it)->Empty() || !Permit(StoreOp::kDeleteSection)) return false;
  children.erase(it);
  return true;
}

// With successes 2 and failures 1, two calls of the operation pass, the third is refused and later
// ones pass again. Each operation has its own counts, and a new call replaces them.
void MemoryProfileStore::FailAfter(StoreOp op, int successes, int failures) {
  failures_[static_cast<int>(op)] = {successes, failures};
}

void MemoryProfileStore::Heal() { std::fill(std::begin(failures_), std::end(failures_), Failure{}); }

bool MemoryProfileStore::Permit(StoreOp op) {
  Failure& f = failures_[static_cast<int>(op)];
  if (f.failures == 0) return true;
  if (f.successes > 0) {
    --f.successes;
    return true;
  }
  // A negative count is never reduced, so the operation is refused until Heal or another
  // FailAfter.
  if (f.failures > 0) --f.failures;
  return false;
}

bool MemoryProfileStore::Commit() {
  if (!Permit(StoreOp::kCommit)) return false;
  // A deep copy, so later edits to the live tree do not alter what was committed; a refused commit
  // keeps the previous snapshot.
  committed_ = CopySection(Root());
  ++commits_;
  return true;
}
