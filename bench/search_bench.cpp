// Speed of the search, single thread, on the engine's 8 MB-stack thread:
// nodes per second of a fixed-depth think on middle-game positions, and the
// time to depth 6 from the start.
#include <cstdio>

#include "platform/native_path.h"
#include "tools/engine_cli/engine_thread.h"
#include "tools/engine_cli/speed_set.h"

int main() {
  const auto folder = InstallFolder();
  if (!folder) {
    std::fprintf(stderr, "search_bench: no install folder\n");
    return 1;
  }
  EngineThread thread;
  std::vector<cli::SpeedResult> results;
  thread.Run([&] { results = cli::RunSpeedSet(*folder); });
  cli::PrintSpeedResults(results);
  return 0;
}
