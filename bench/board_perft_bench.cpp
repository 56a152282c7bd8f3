// Leaves per second of the application-rules perft from the start position.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tools/devkit/perft.h"

// The depth comes from the first argument, or is 5 without one; atoi turns text that is not a
// number into 0.
int main(int argc, char** argv) {
  const int depth = argc > 1 ? std::atoi(argv[1]) : 5;
  Kyokumen k;
  k.Init(0);
  const auto start = std::chrono::steady_clock::now();
  // Only the last count is reported, while the time covers the whole call.
  const auto leaves = devkit::PerftCounts(k, depth).back();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("board perft depth %d: %llu leaves in %.2f s, %.0f leaves/s\n", depth,
              static_cast<unsigned long long>(leaves), seconds, leaves / seconds);
  return 0;
}
