#pragma once

// The per-user profile: a tree of sections, each holding typed values
// (32-bit integers and strings) and sub-sections, both kept in the order they
// were first written. A section is named by its path, one name per level;
// names and strings are the system's CP932 bytes, any bytes at all, so a
// name never reaches another section whatever it holds.
//
// Changes live in memory until Commit, which makes them lasting in one step
// (or fails and leaves the lasting copy as it was). The registry's own
// primitives are all there is: read, write (which creates the section and
// its parents), enumerate, delete a value, delete an empty section.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using SectionPath = std::vector<std::string>;

enum class ProfileValueType { kDword, kString };

struct ProfileValue {
  std::string name;
  ProfileValueType type = ProfileValueType::kDword;
  uint32_t dword = 0;
  std::string text;

  bool operator==(const ProfileValue&) const = default;
};

struct ProfileSection {
  std::string name;
  std::vector<ProfileValue> values;
  std::vector<std::unique_ptr<ProfileSection>> children;

  const ProfileValue* FindValue(std::string_view valueName) const;
  ProfileValue* FindValue(std::string_view valueName);
  const ProfileSection* FindChild(std::string_view childName) const;
  ProfileSection* FindChild(std::string_view childName);
  bool Empty() const { return values.empty() && children.empty(); }
};

bool SameContent(const ProfileSection& a, const ProfileSection& b);

// The operations a store can be told to fail (see MemoryProfileStore).
enum class StoreOp { kWrite, kDeleteValue, kDeleteSection, kCommit };

class ProfileStore {
 public:
  ProfileStore() = default;
  ProfileStore(ProfileStore&&) = default;
  ProfileStore& operator=(ProfileStore&&) = default;
  virtual ~ProfileStore() = default;

  // The section at path, or null when it does not exist. The empty path is
  // the root, which always exists.
  const ProfileSection* Find(const SectionPath& path) const;

  // A value of another type than asked for reads as missing.
  std::optional<uint32_t> ReadDword(const SectionPath& section, std::string_view name) const;
  std::optional<std::string> ReadString(const SectionPath& section, std::string_view name) const;

  bool WriteDword(const SectionPath& section, std::string_view name, uint32_t value);
  bool WriteString(const SectionPath& section, std::string_view name, std::string_view text);

  // False when the value or the section is missing; a section is deleted
  // only when it has neither values nor sub-sections. The root stays.
  bool DeleteValue(const SectionPath& section, std::string_view name);
  bool DeleteSection(const SectionPath& section);

  // Makes every change so far lasting; false when that failed.
  virtual bool Commit() = 0;

  const ProfileSection& Root() const { return root_; }

 protected:
  // Whether the operation may go ahead; a store that fails on purpose says no.
  virtual bool Permit(StoreOp) { return true; }
  // Replaces the whole content (a store that has read its lasting copy).
  void Replace(ProfileSection root) { root_ = std::move(root); }

 private:
  ProfileSection* FindMutable(const SectionPath& path);
  ProfileValue* PrepareWrite(const SectionPath& section, std::string_view name);

  ProfileSection root_;
};

// The store without a lasting copy, for tests: Commit keeps a snapshot of
// the content, and any operation can be told to fail.
class MemoryProfileStore : public ProfileStore {
 public:
  MemoryProfileStore() = default;
  explicit MemoryProfileStore(ProfileSection content) { Replace(std::move(content)); }

  // The next `successes` operations of kind op succeed, then `failures` of
  // them fail (every later one when kForever), then they succeed again.
  static constexpr int kForever = -1;
  void FailAfter(StoreOp op, int successes, int failures = kForever);
  // No operation fails any more.
  void Heal();

  bool Commit() override;
  int Commits() const { return commits_; }
  // The content as of the last successful Commit.
  const ProfileSection& Committed() const { return committed_; }

 protected:
  bool Permit(StoreOp op) override;

 private:
  struct Failure {
    int successes = 0;
    int failures = 0;  // 0: none to come
  };
  Failure failures_[4];
  int commits_ = 0;
  ProfileSection committed_;
};

// A deep copy of a section and all below it.
ProfileSection CopySection(const ProfileSection& section);
