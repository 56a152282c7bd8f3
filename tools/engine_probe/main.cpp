// engine_probe COMMAND [ARGS]: what the engine makes of a position.
//   eval [--sfen SFEN] [--senkei N] [--type T]: game phase, srate, strategy and score
//   rootmoves [--sfen SFEN] [--limit UNITS]: the scored root move list
#include <cstdio>
#include <string>
#include <vector>

#include "tools/engine_probe/probe_command.h"

namespace {

struct NamedCommand {
  const char* name;
  probe::Command run;
};

constexpr NamedCommand kCommands[] = {
    {"eval", probe::EvalCommand},
    {"rootmoves", probe::RootMovesCommand},
};

int MainUsage() {
  std::fprintf(stderr, "usage: engine_probe COMMAND [ARGS]\ncommands:");
  for (const NamedCommand& c : kCommands) std::fprintf(stderr, " %s", c.name);
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return MainUsage();
  const std::string name = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const NamedCommand& c : kCommands) {
    if (name == c.name) return c.run(args);
  }
  std::fprintf(stderr, "engine_probe: unknown command %s\n", name.c_str());
  return MainUsage();
}
