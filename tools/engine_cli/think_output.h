#pragma once

#include <string>

#include "tools/engine_cli/cli_args.h"
#include "tools/engine_cli/engine_client.h"

namespace cli {

// Reads one think option (--level, --main-ms, --byoyomi-ms, --no-book) at
// `arg`; false when `arg` is none of them. A bad value sets the args' error.
bool ReadThinkOption(const std::string& arg, Args& args, ThinkOptions& o);

// Prints "info depth D score S nodes N pv ..." after every finished depth.
void PrintIterations();

// "bestmove USI [ponder USI]", "bestmove resign", "bestmove win" or
// "bestmove none" (no answer: a stopped ponder, no tables).
void PrintBestMove(const EngineAnswer& a);
// For an answer of no tables: which file could not be read, on stderr.
void ReportNoTables(const EngineClient& client);

}  // namespace cli
