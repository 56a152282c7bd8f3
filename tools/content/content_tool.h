#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the tools that make content of the install tree from its sources in
// data/ share: their command line "TOOL SOURCE INSTALL | TOOL --check SOURCE
// INSTALL", their messages, and the scratch folder a check makes everything
// again in to compare with INSTALL.
namespace content_tool {

struct CommandLine {
  bool check = false;
  std::filesystem::path source;
  std::filesystem::path install;
};

// The command line of `tool`, whose first operand the usage calls
// `sourceName`; nothing, after the usage on stderr, when it is malformed.
std::optional<CommandLine> ReadCommandLine(const char* tool, const char* sourceName, int argc, char** argv);
// "TOOL: MESSAGE" on stderr; 1.
int Fail(const char* tool, const std::string& message);

std::string ReadBytes(const std::filesystem::path& path);
// Whether `installed` exists with the bytes of `made`.
bool SameFile(const std::filesystem::path& made, const std::filesystem::path& installed);

// A new empty folder under /tmp, removed with everything in it at the end
// of its scope.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* tool);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;  // empty when none could be made
};

}  // namespace content_tool
