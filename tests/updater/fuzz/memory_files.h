/*
 * Replaces the disk with a map the fuzzers can fill before a call and inspect after it.
 */
#pragma once

#include <map>
#include <string>

#include "updater/file_system.h"

// Files held in memory by path, for the fuzzers.
class MemoryFiles final : public FileSystem {
 public:
  std::map<std::string, std::string> files;

  std::unique_ptr<InFile> OpenRead(const std::string& path) override;
  std::unique_ptr<OutFile> OpenWrite(const std::string& path) override;
  bool Exists(const std::string& path) override { return files.contains(path); }
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override { return files.erase(path) == 1; }
  // Folders are not modelled, since a path is just a key; creation succeeds and reports that
  // nothing new was made.
  bool CreateFolder(const std::string&, bool& created) override {
    created = false;
    return true;
  }
};
