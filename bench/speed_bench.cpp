// The machine-speed measurement as the game program runs it: the whole
// three-ply walk of the benchmark position, timed, and its moves per second.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/interface/speed_benchmark.h"
#include "platform/clock.h"

int main() {
  EnginePosition pos;
  SetupBenchmarkPosition(pos);
  std::vector<uint8_t> buffer(kBenchmarkBufferSize);
  const uint32_t start = TimeGetTime();
  const int64_t moves = BenchmarkWalk(pos, 0, kBenchmarkDepth, kBenchmarkCap, buffer, start);
  const uint32_t ms = TimeGetTime() - start;
  std::printf("benchmark walk: %lld moves in %u ms (%.0f moves/s)\n", static_cast<long long>(moves), ms,
              ms ? moves * 1000.0 / ms : 0.0);
  std::printf("BenchmarkSpeed: %d units of 10 ms\n", BenchmarkSpeed());
  return 0;
}
