// perft [--sfen SFEN] DEPTH: counts the leaves of the legal move tree under the
// application rules, one line "<depth> <leaves>" per depth.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

constexpr int kMaxDepth = 12;

void Walk(const Kyokumen& k, int ply, int depth, std::vector<uint64_t>& leaves) {
  Sashite moves[kSashiteListCapacity];
  const int n = devkit::LegalMoves(k, moves);
  leaves[ply] += static_cast<uint64_t>(n);
  if (ply + 1 == depth) return;
  for (int i = 0; i < n; ++i) {
    Kyokumen next = k;
    next.Move(moves[i]);
    Walk(next, ply + 1, depth, leaves);
  }
}

int Usage(const char* message) {
  std::fprintf(stderr, "perft: %s\nusage: perft [--sfen SFEN] DEPTH\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sfen(devkit::kStartSfen);
  int depth = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sfen") {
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

  Kyokumen k;
  std::string error;
  if (!devkit::ParseSfen(sfen, k, &error)) return Usage(("bad SFEN: " + error).c_str());
  std::vector<uint64_t> leaves(static_cast<size_t>(depth), 0);
  Walk(k, 0, depth, leaves);
  for (int d = 0; d < depth; ++d) std::printf("%d %llu\n", d + 1, static_cast<unsigned long long>(leaves[d]));
  return 0;
}
