#pragma once

#include <string>
#include <vector>

// The speed benchmark of the search: nodes per second of a fixed-depth think
// on a fixed set of middle-game positions, single thread, and the time to
// depth 6 from the start.
namespace cli {

struct SpeedResult {
  std::string name;
  int nodes;
  double seconds;
};

// Runs on the calling thread, which must have the engine thread's stack.
std::vector<SpeedResult> RunSpeedSet(const std::string& folder);
void PrintSpeedResults(const std::vector<SpeedResult>& results);

}  // namespace cli
