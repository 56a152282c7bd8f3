/*
 * Records each path that an update replaces or creates, so that RollBack can undo them all from
 * the list and the .bak files.
 */
#include "updater/change_journal.h"

#include <algorithm>

#include "updater/update_codes.h"

int ChangeJournal::Replace(const std::string& target) {
  const auto same = [&](const Change& c) { return c.path == target; };
  // A second move would put the updated file over the backup and lose the original.
  if (std::any_of(changes_.begin(), changes_.end(), same)) return kUpdateDone;
  const bool existed = files_.Exists(target);
  if (existed && !files_.Rename(target, target + ".bak")) return kUpdateAccessDenied;
  changes_.push_back({target, existed, false});
  return kUpdateDone;
}

void ChangeJournal::FolderCreated(const std::string& folder) { changes_.push_back({folder, false, true}); }

bool ChangeJournal::Touched(std::string_view prefix) const {
  return std::any_of(changes_.begin(), changes_.end(),
                     [&](const Change& c) { return !c.folder && c.path.starts_with(prefix); });
}

bool ChangeJournal::RollBack() {
  bool ok = true;
  // Newest first, so files made inside a created folder go before the folder, which can be removed
  // only when empty. A failure is noted, but the remaining changes are still undone.
  for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
    if (files_.Exists(it->path) && !files_.Remove(it->path)) ok = false;
    if (it->backedUp && !files_.Rename(it->path + ".bak", it->path)) ok = false;
  }
  changes_.clear();
  return ok;
}
