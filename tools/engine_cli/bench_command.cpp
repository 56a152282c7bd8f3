#include "tools/engine_cli/commands.h"
#include "tools/engine_cli/engine_thread.h"
#include "tools/engine_cli/speed_set.h"

namespace cli {

int BenchCommand(const Context& c, Args& args) {
  if (!args.Done()) return Usage("bench: unexpected argument " + args.Next());
  EngineThread thread;
  std::vector<SpeedResult> results;
  thread.Run([&] { results = RunSpeedSet(c.folder); });
  PrintSpeedResults(results);
  return 0;
}

}  // namespace cli
