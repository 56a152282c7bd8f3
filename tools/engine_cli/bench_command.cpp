/*
 * Runs the machine benchmark and then the speed set as one job on the engine's own thread, and
 * prints both results from the calling thread once that job is done.
 */
#include <cstdio>

#include "engine/interface/engine_interface.h"
#include "tools/engine_cli/commands.h"
#include "tools/engine_cli/engine_thread.h"
#include "tools/engine_cli/speed_set.h"

namespace cli {

int BenchCommand(const Context& c, Args& args) {
  if (!args.Done()) return Usage("bench: unexpected argument " + args.Next());
  EngineThread thread;
  std::vector<SpeedResult> results;
  int machineMs = 0;
  thread.Run([&] {
    machineMs = computer_benchmark();
    results = RunSpeedSet(c.folder);
  });
  std::printf("machine speed %d ms\n", machineMs);
  PrintSpeedResults(results);
  return 0;
}

}  // namespace cli
