#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The command lines of bridge_cli and voice_tool: options "--name VALUE"
// anywhere, the other words in order. A bad argument ends the tool with a
// message on stderr and status 2.
namespace tool_options {

constexpr int kBadArguments = 2;

struct CommandLine {
  std::map<std::string, std::string> options;
  std::vector<std::string> words;
};

// Nothing, with the reason, for an option without its value, an option not
// in `known` or one given twice.
std::optional<CommandLine> Parse(int argc, char** argv, const std::vector<std::string>& known, std::string& error);

// A whole decimal number within [low, high].
std::optional<long long> Number(const std::string& text, long long low, long long high);

// The option's number, `fallback` when it is absent; nothing, with the
// reason, when it is present but no number in range.
std::optional<long long> NumberOption(const CommandLine& line, const std::string& name, long long low, long long high,
                                      long long fallback, std::string& error);

// Prints "<tool>: <message>" and returns kBadArguments.
int Fail(const char* tool, const std::string& message);

// The install folder in the system's form from --data (native), or the
// executables' folder; nothing, with the reason, when it has no system form.
std::optional<std::string> InstallFolderOption(const CommandLine& line, std::string& error);

}  // namespace tool_options
