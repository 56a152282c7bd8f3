// Speed of the engine's inner loop, single thread: make+unmake pairs per
// second and engine perft leaves per second, from the start position and
// from a crowded middle-game position.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "bench/bench_position.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "tools/engine_perft.h"

namespace {

struct NamedPosition {
  const char* name;
  const char* sfen;
};

constexpr NamedPosition kPositions[] = {
    {"start", "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"},
    {"middle game", "ln1gk2nl/1r1s2gb1/p1ppppspp/1p4p2/7P1/2P6/PPBPPPP1P/2S4R1/LN1GKGSNL b - 1"},
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Makes and unmakes every legal move of the position over and over.
double MakeUnmakePairsPerSecond(EnginePosition pos) {
  std::vector<EngineMove> area(1024);
  int count = 0;
  EngineMove* head = FilterLegalMoves(pos, GenAllMoves(pos, count, area), count);
  constexpr int kRounds = 200000;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) {
    for (const EngineMove* m = head; m; m = m->next) {
      MakeMove(pos, *m, false);
      UnmakeMove(pos, *m, false);
    }
  }
  return static_cast<double>(kRounds) * count / Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int depth = argc > 1 ? std::atoi(argv[1]) : 5;
  for (const NamedPosition& p : kPositions) {
    const EnginePosition pos = BenchPosition(p.sfen);
    std::printf("%-12s make+unmake: %.0f pairs/s\n", p.name, MakeUnmakePairsPerSecond(pos));
    EnginePosition walked = pos;
    const auto start = std::chrono::steady_clock::now();
    const uint64_t leaves = EnginePerftCounts(walked, depth).back();
    const double seconds = Seconds(start);
    std::printf("%-12s engine perft depth %d: %llu leaves in %.2f s, %.0f leaves/s\n", p.name, depth,
                static_cast<unsigned long long>(leaves), seconds, leaves / seconds);
  }
  return 0;
}
