/*
 * Finds a program's install folder by looking for its desktop entry in the user's data folder and
 * then in the system's. The first entry that opens decides the result, even when it has no Path.
 * The search goes on only past entries that do not exist.
 */
#include "updater/desktop_entry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/text_encoding.h"
#include "updater/update_codes.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable reads as an empty one, so the defaults below serve both cases.
  return value != nullptr ? value : "";
}

// The folders searched for applications/NAME.desktop, first to last.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  std::string home = Environment("XDG_DATA_HOME");
  if (home.empty() && !Environment("HOME").empty()) home = Environment("HOME") + "/.local/share";
  if (!home.empty()) folders.push_back(home);
  std::string dirs = Environment("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::istringstream parts(dirs);
  for (std::string dir; std::getline(parts, dir, ':');) {
    // Empty parts are skipped: "/a::/b" gives /a and /b.
    if (!dir.empty()) folders.push_back(dir);
  }
  return folders;
}

// The Path= value of the [Desktop Entry] group, or nothing.
bool ReadPath(std::istream& in, std::string& path) {
  bool inEntry = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with('[')) {
      // Each group header switches this on or off, so a Path= line in another group is not taken.
      inEntry = line == "[Desktop Entry]";
    } else if (inEntry && line.starts_with("Path=") && line.size() > 5) {
      path = line.substr(5);
      return true;
    }
  }
  return false;
}

}  // namespace

int DesktopEntryFolder(const std::string& name, std::string& folder, std::string& detail) {
  // Stays the reported reason when no folder has the entry.
  int error = ENOENT;
  for (const std::string& data : DataFolders()) {
    const std::string entry = data + "/applications/" + name + ".desktop";
    std::ifstream in(entry);
    if (!in) {
      // An entry that is there but cannot be opened, for example for want of permission, ends the
      // search, so its reason is reported and no later folder's entry is used instead.
      if (errno != ENOENT) {
        error = errno;
        break;
      }
      continue;
    }
    if (!ReadPath(in, folder)) {
      detail = Utf8ToCp932(entry) + ": no Path";
      return kUpdateEditionNotFound;
    }
    // ReadPath accepts only a value of at least one character, so back() has something to look at.
    if (folder.back() != '/') folder.push_back('/');
    return kUpdateDone;
  }
  detail = std::strerror(error);
  return kUpdateEditionNotFound;
}
