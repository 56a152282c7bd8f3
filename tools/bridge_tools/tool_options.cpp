/*
 * Splits a command line into options and plain words, then reads single options as bounded numbers
 * or as the install folder. Parse runs first and the option readers work on the CommandLine it
 * returns. Failures come back as an empty optional with the reason in `error`, which the caller
 * can hand to Fail for the exit status.
 */
#include "tools/bridge_tools/tool_options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/native_path.h"

namespace tool_options {

std::optional<CommandLine> Parse(int argc, char** argv, const std::vector<std::string>& known, std::string& error) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // Only a double dash marks an option, so a negative number such as -5 stays a plain word.
    if (word.rfind("--", 0) != 0) {
      line.words.push_back(word);
      continue;
    }
    const std::string name = word.substr(2);
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      error = "unknown option " + word;
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = word + " needs a value";
      return std::nullopt;
    }
    // The next argument is taken as the value whatever it looks like, even with leading dashes.
    // emplace leaves an existing entry alone and reports false, which is how a repeat is noticed.
    if (!line.options.emplace(name, argv[++i]).second) {
      error = word + " given twice";
      return std::nullopt;
    }
  }
  return line;
}

std::optional<long long> Number(const std::string& text, long long low, long long high) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 but leaves ptr
  // short of the end and is refused. Overflow shows in ec.
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<long long> NumberOption(const CommandLine& line, const std::string& name, long long low, long long high,
                                      long long fallback, std::string& error) {
  const auto it = line.options.find(name);
  // The fallback is returned without a range check.
  if (it == line.options.end()) return fallback;
  const std::optional<long long> value = Number(it->second, low, high);
  if (!value) {
    error = "--" + name + " takes a number from " + std::to_string(low) + " to " + std::to_string(high);
  }
  return value;
}

int Fail(const char* tool, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", tool, message.c_str());
  return kBadArguments;
}

std::optional<std::string> InstallFolderOption(const CommandLine& line, std::string& error) {
  const auto it = line.options.find("data");
  if (it == line.options.end()) {
    std::optional<std::string> folder = InstallFolder();
    if (!folder) error = "the install folder cannot be found";
    return folder;
  }
  std::string native = it->second;
  // The folder gets a closing slash before conversion, so "/games" becomes "/games/"; the error
  // below still quotes the value as typed.
  if (native.empty() || native.back() != '/') native += '/';
  std::optional<std::string> folder = SystemPath(native);
  if (!folder) error = "--data " + it->second + " cannot be used as a folder";
  return folder;
}

}  // namespace tool_options
