// perft [--engine [--checks]] [--sfen SFEN] DEPTH: counts the leaves of the
// legal move tree, one line "<depth> <leaves>" per depth: under the application
// rules, or with --engine by the engine's generator, make and unmake; --checks
// adds to each line how many of those leaves a checking move reached.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/devkit/perft.h"
#include "tools/devkit/sfen.h"
#include "tools/engine_perft.h"

namespace {

constexpr int kMaxDepth = 12;

int Usage(const char* message) {
  std::fprintf(stderr, "perft: %s\nusage: perft [--engine [--checks]] [--sfen SFEN] DEPTH\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sfen(devkit::kStartSfen);
  int depth = -1;
  bool engine = false;
  bool checks = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--engine") {
      engine = true;
    } else if (arg == "--checks") {
      checks = true;
    } else if (arg == "--sfen") {
      if (++i == argc) return Usage("--sfen needs a position");
      sfen = argv[i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(("unknown option " + arg).c_str());
    } else if (depth < 0) {
      char* end = nullptr;
      const long d = std::strtol(arg.c_str(), &end, 10);
      if (*end != '\0' || d < 1 || d > kMaxDepth) return Usage("DEPTH must be a number from 1 to 12");
      depth = static_cast<int>(d);
    } else {
      return Usage("more than one DEPTH given");
    }
  }
  if (depth < 0) return Usage("DEPTH missing");
  if (checks && !engine) return Usage("--checks counts the engine's walk: add --engine");

  Kyokumen k;
  std::string error;
  // Mate-problem boards count too: either side may lack a king.
  if (!devkit::ParseLegalSfen(sfen, k, KingRule::kEitherMayLack, &error)) return Usage(("bad SFEN: " + error).c_str());
  std::vector<uint64_t> leaves, checking;
  if (!engine) {
    leaves = devkit::PerftCounts(k, depth);
  } else if (!EnginePerftCounts(k, depth, leaves, &error, checks ? &checking : nullptr)) {
    return Usage(error.c_str());
  }
  for (int d = 0; d < depth; ++d) {
    std::printf("%d %llu", d + 1, static_cast<unsigned long long>(leaves[d]));
    if (checks) std::printf(" %llu", static_cast<unsigned long long>(checking[d]));
    std::printf("\n");
  }
  return 0;
}
