/*
 * Loads a profile tree from disk in Open and writes the whole tree back in Commit. Open empties
 * the tree first and fills it only after a complete parse, so a failed load never leaves half a
 * profile. It has to run before the first Commit, which otherwise replaces the file with whatever
 * the tree holds.
 */
#include "platform/profile_file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Writes all of text to fd, going on after short writes.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    // The signal came before any byte was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Flushes the folder's entries, so that a rename in it lasts.
bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

}  // namespace

FileProfileStore::FileProfileStore(std::string folder)
    : folder_(std::move(folder)), filePath_(folder_ + "/profile.txt") {}

ProfileOpenStatus FileProfileStore::Open() {
  Replace(ProfileSection{});
  std::ifstream in(filePath_, std::ios::binary);
  if (!in) {
    std::error_code ec;
    // An error while checking counts as unreadable, so a file that may exist is not reported as a
    // first start.
    return std::filesystem::exists(filePath_, ec) || ec ? ProfileOpenStatus::kUnreadable
                                                        : ProfileOpenStatus::kFirstStart;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets failbit on text, not on the input, and goes to the parser as an empty
  // string.
  if (in.bad()) return ProfileOpenStatus::kUnreadable;
  ProfileSection root;
  if (ParseProfile(text.str(), root, parseError_)) {
    Replace(std::move(root));
    return ProfileOpenStatus::kLoaded;
  }
  return SetAside() ? ProfileOpenStatus::kSetAside : ProfileOpenStatus::kUnreadable;
}

// Moves the file to the first free name "profile.txt.broken", ".broken1",
// ...; an existing file is never replaced.
bool FileProfileStore::SetAside() {
  for (int n = 0; n < 1000; ++n) {
    const std::string target = filePath_ + ".broken" + (n == 0 ? "" : std::to_string(n));
    // link fails with EEXIST on a taken name, where rename would silently replace that file.
    if (link(filePath_.c_str(), target.c_str()) == 0) {
      setAsidePath_ = target;
      return unlink(filePath_.c_str()) == 0;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool FileProfileStore::Commit() {
  if (!Permit(StoreOp::kCommit)) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::string temp = filePath_ + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete content.
  const bool written = WriteAll(fd, FormatProfile(Root())) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temp.c_str(), filePath_.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // The rename is already done here: false means the new file is in place but might not outlast a
  // crash.
  return SyncFolder(folder_);
}

std::string UserConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return config;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config";
  return {};
}
