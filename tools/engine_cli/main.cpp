// engine-cli: the engine driven through its command interface exactly as
// the application drives it, for developers and the tests. See cli_args.cpp
// for the commands.
#include <optional>
#include <string>
#include <vector>

#include "platform/native_path.h"
#include "tools/engine_cli/commands.h"

namespace {

struct CommandEntry {
  const char* name;
  int (*run)(const cli::Context&, cli::Args&);
};

constexpr CommandEntry kCommands[] = {
    {"go", cli::GoCommand},       {"selfplay", cli::SelfplayCommand},
    {"mate", cli::MateCommand},   {"tsume-reply", cli::TsumeReplyCommand},
    {"bench", cli::BenchCommand},
};

std::optional<std::string> DataFolder(const std::string& dir) {
  if (dir.empty()) return InstallFolder();
  std::string native = dir;
  if (native.back() != '/') native += '/';
  return SystemPath(native);
}

}  // namespace

int main(int argc, char** argv) {
  // --data and --seed may stand anywhere, before or after the command.
  std::vector<std::string> args;
  std::string dir;
  cli::Context context;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg != "--data" && arg != "--seed") {
      args.push_back(arg);
      continue;
    }
    if (i + 1 == argc) return cli::Usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--data") {
      dir = value;
    } else if (const std::optional<int> seed = cli::Number(value, 0, 2147483647)) {
      context.seed = *seed;
    } else {
      return cli::Usage("bad value for --seed: " + value);
    }
  }
  const std::optional<std::string> folder = DataFolder(dir);
  if (!folder) return cli::Usage("no usable data folder");
  context.folder = *folder;
  if (args.empty()) return cli::StdinMode(context);
  for (const CommandEntry& command : kCommands) {
    if (args[0] != command.name) continue;
    cli::Args rest(std::vector<std::string>(args.begin() + 1, args.end()));
    return command.run(context, rest);
  }
  return cli::Usage("unknown command " + args[0]);
}
