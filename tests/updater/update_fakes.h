#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "updater/file_system.h"
#include "updater/update_job.h"

// The real file system with failures injected by path: every operation on a
// path that contains `pathPart` fails, or for reads and writes stops after
// `budget` bytes (a short read, a full disk).
enum class FaultOp { kOpenRead, kOpenWrite, kRename, kRemove, kCreateFolder, kRead, kWrite };

struct Fault {
  FaultOp op;
  std::string pathPart;
  size_t budget = 0;
};

class FaultyFiles final : public FileSystem {
 public:
  std::vector<Fault> faults;

  std::unique_ptr<InFile> OpenRead(const std::string& path) override;
  std::unique_ptr<OutFile> OpenWrite(const std::string& path) override;
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  bool CreateFolder(const std::string& path, bool& created) override;

 private:
  const Fault* Find(FaultOp op, const std::string& path) const;
  PosixFileSystem real_;
};

// A window that answers from a script and keeps a log of what it showed:
// "step 1 ⇒", "edition NAME", "prompt MODE TEXT -> ok", "ask LABEL PATTERN"
// (UTF-8, "\r\n" as "|").
class ScriptedFront final : public UpdateFront {
 public:
  std::deque<int> buttons;                       // for waiting prompts; OK when empty
  std::deque<std::optional<std::string>> picks;  // for AskExecutable; Cancel when empty
  std::vector<std::string> log;

  void SetStepMark(int step, StepMark mark) override;
  void SetEditionName(const std::string& name) override;
  int ShowPrompt(const std::string& text, int mode) override;
  std::optional<std::string> AskExecutable(const std::string& filterLabel, const std::string& pattern) override;

  // The log lines that start with the prefix.
  std::vector<std::string> Lines(const std::string& prefix) const;
};

// The operating system of a test: a given program folder, real private work
// folders under `tempRoot`, registrations from a map.
class FakeSystem final : public UpdateSystem {
 public:
  FaultyFiles files;
  std::string programFolder;
  std::string tempRoot;
  bool systemKnown = true;
  bool workFolderFails = false;
  std::map<std::string, std::string> registered;  // executable -> folder
  std::string lastWorkFolder;

  FileSystem& Files() override { return files; }
  int ProgramFolder(std::string& folder) override;
  bool MakeWorkFolder(std::string& folder) override;
  bool SystemKnown() override { return systemKnown; }
  int RegisteredFolder(const std::string& executable, std::string& folder, std::string& detail) override;
};

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// UTF-8 text for comparing with what the fronts log (u8 literals are not the
// system's CP932 text).
inline std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string ReadFile(const std::string& path);
// Every file and folder under the folder by its relative path, a file with
// the start of its content's digest.
std::map<std::string, std::string> FolderTree(const std::string& folder);
