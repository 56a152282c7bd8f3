/*
 * Parses the shared command line, reports errors, compares files byte for byte and manages a
 * temporary folder that lives as long as its object.
 */
#include "tools/content/content_tool.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace content_tool {

std::optional<CommandLine> ReadCommandLine(const char* tool, const char* sourceName, int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = !args.empty() && args[0] == "--check";
  const std::size_t first = check ? 1 : 0;
  // With --check first, the operands start at index 1 and three arguments are needed, otherwise
  // two.
  if (args.size() != first + 2) {
    std::fprintf(stderr, "usage: %s %s INSTALL\n       %s --check %s INSTALL\n", tool, sourceName, tool, sourceName);
    return std::nullopt;
  }
  return CommandLine{check, args[first], args[first + 1]};
}

int Fail(const char* tool, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", tool, message.c_str());
  return 1;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SameFile(const fs::path& made, const fs::path& installed) {
  // Existence is tested first because ReadBytes gives an empty string for a file it cannot open,
  // which would match an empty `made`.
  return fs::exists(installed) && ReadBytes(made) == ReadBytes(installed);
}

ScratchFolder::ScratchFolder(const char* tool) {
  std::string pattern = "/tmp/" + std::string(tool) + ".XXXXXX";
  // mkdtemp replaces the X's inside the string itself, so path_ takes the final name.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (Made()) fs::remove_all(path_, ec);
}

}  // namespace content_tool
