#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The file operations of the update job, behind one interface so that the
// whole job runs in tests with injected failures. Paths are native.

class InFile {
 public:
  virtual ~InFile() = default;
  // Up to n bytes; fewer at the end of the file or on a read error.
  virtual size_t Read(void* buffer, size_t n) = 0;
  // The bytes not yet read.
  virtual uint64_t Remaining() = 0;
};

class OutFile {
 public:
  virtual ~OutFile() = default;
  // False when not every byte was written.
  virtual bool Write(const void* data, size_t n) = 0;
  // Flushes and closes; false when that fails. Destroying an unclosed file
  // closes it without a report.
  virtual bool Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Null when the file cannot be opened for reading.
  virtual std::unique_ptr<InFile> OpenRead(const std::string& path) = 0;
  // Creates or truncates; null on failure.
  virtual std::unique_ptr<OutFile> OpenWrite(const std::string& path) = 0;
  // Whether anything exists under the name (a dangling link counts).
  virtual bool Exists(const std::string& path) = 0;
  // Replaces an existing target.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // A file, or an empty folder.
  virtual bool Remove(const std::string& path) = 0;
  // Creates the folder; an existing folder is fine and sets created false.
  virtual bool CreateFolder(const std::string& path, bool& created) = 0;
};

// The real file system.
class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<InFile> OpenRead(const std::string& path) override;
  std::unique_ptr<OutFile> OpenWrite(const std::string& path) override;
  bool Exists(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  bool CreateFolder(const std::string& path, bool& created) override;
};
