#pragma once

#include <string>
#include <utility>

#include "updater/file_system.h"
#include "updater/update_job.h"

// The update job's view of Linux: the updater's folder from /proc/self/exe
// (or a folder given instead), a work folder made by mkdtemp in $TMPDIR, the
// system from uname, editions from their desktop entries.
class LinuxSystem final : public UpdateSystem {
 public:
  // An empty programFolder means the running executable's folder.
  explicit LinuxSystem(std::string programFolder = {}) : programFolder_(std::move(programFolder)) {}

  FileSystem& Files() override { return files_; }
  int ProgramFolder(std::string& folder) override;
  bool MakeWorkFolder(std::string& folder) override;
  bool SystemKnown() override;
  int RegisteredFolder(const std::string& executable, std::string& folder, std::string& detail) override;

 private:
  PosixFileSystem files_;
  std::string programFolder_;
};
