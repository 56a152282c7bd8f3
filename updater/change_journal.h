#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "updater/file_system.h"

// What the update of one edition changed in its install folder, so that a
// failing edition is put back as a whole. A replaced file keeps its old
// content as NAME.bak; an edition that succeeds keeps those backups.
class ChangeJournal {
 public:
  explicit ChangeJournal(FileSystem& files) : files_(files) {}

  // Called before the target is written. The first time for a target, an
  // existing target is moved to target.bak (replacing an older backup).
  // 0, or 16 when that move fails (the target is then untouched).
  int Replace(const std::string& target);
  // A folder that the update created.
  void FolderCreated(const std::string& folder);
  // Whether a target at or under this path was replaced or created.
  bool Touched(std::string_view prefix) const;
  // Removes what was created and moves every backup back, newest first;
  // false when something could not be put back.
  bool RollBack();

 private:
  struct Change {
    std::string path;
    bool backedUp;
    bool folder;
  };
  FileSystem& files_;
  std::vector<Change> changes_;
};
