/*
 * Answers the update job's questions about the machine it runs on: where the updater lies, where
 * it can work, and where an edition is installed. Folders are returned with a closing '/', so a
 * file name can be appended directly. A folder given to the constructor takes the place of the
 * executable's own.
 */
#include "updater/linux_system.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "updater/desktop_entry.h"
#include "updater/update_codes.h"

namespace {

constexpr size_t kFirstBuffer = 16;
constexpr size_t kBufferStep = 1024;
constexpr size_t kMaxBuffer = 65535;

}  // namespace

int LinuxSystem::ProgramFolder(std::string& folder) {
  if (!programFolder_.empty()) {
    folder = programFolder_;
    if (folder.back() != '/') folder.push_back('/');
    return kUpdateDone;
  }
  std::vector<char> buffer;
  // Tries 16 bytes, then 1040, 2064 and so on, up to the limit.
  for (size_t size = kFirstBuffer;; size += kBufferStep) {
    if (size > kMaxBuffer) return kUpdateUnexpected;
    try {
      buffer.resize(size);
    } catch (const std::bad_alloc&) {
      return kUpdateNoMemory;
    }
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0) return kUpdateUnexpected;
    // readlink cuts a long path without saying so and adds no NUL. Only a result shorter than size
    // - 1 is taken as whole: with 16 bytes, 14 is accepted and 15 is tried again with more room.
    if (static_cast<size_t>(length) < size - 1) {
      folder.assign(buffer.data(), static_cast<size_t>(length));
      break;
    }
  }
  const size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return kUpdateUnexpected;
  // Keeps the slash: "/opt/g/updater" becomes "/opt/g/".
  folder.resize(slash + 1);
  return kUpdateDone;
}

bool LinuxSystem::MakeWorkFolder(std::string& folder) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (tmp != nullptr && *tmp != '\0' ? std::string(tmp) : std::string("/tmp")) + "/vlupdXXXXXX";
  // mkdtemp replaces the six X in place, so pattern must be writable and afterwards holds the real
  // name.
  if (mkdtemp(pattern.data()) == nullptr) return false;
  folder = pattern + "/";
  return true;
}

bool LinuxSystem::SystemKnown() {
  utsname name;
  return uname(&name) == 0;
}

int LinuxSystem::RegisteredFolder(const std::string& executable, std::string& folder, std::string& detail) {
  return DesktopEntryFolder(executable, folder, detail);
}
