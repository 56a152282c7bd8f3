#pragma once

#include <string>
#include <vector>

#include "tools/engine_cli/cli_args.h"

// The engine-cli commands. Each gets the install folder in the system's form
// and its own arguments, and returns the exit status.
namespace cli {

struct Context {
  std::string folder;
  long long seed = -1;  // -1: the engine seeds itself from the clock
};

int GoCommand(const Context& c, Args& args);
int SelfplayCommand(const Context& c, Args& args);
int MateCommand(const Context& c, Args& args);
int TsumeReplyCommand(const Context& c, Args& args);
int BenchCommand(const Context& c, Args& args);
// Commands from standard input, one a line.
int StdinMode(const Context& c);

}  // namespace cli
