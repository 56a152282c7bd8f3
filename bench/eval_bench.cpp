// Speed of the evaluation: a fresh static score against the incremental
// update the search uses per move, in the opening and the endgame, and the
// evaluation's set-up per search (tables from the cache, tuning, preparation).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/bench_position.h"
#include "engine/eval/eval_preparation.h"
#include "engine/eval/evaluation.h"
#include "engine/eval/search_evaluation.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/value_tables.h"
#include "platform/native_path.h"

namespace {

constexpr const char* kMiddleGame = "ln1gk2nl/1r1s2gb1/p1ppppspp/1p4p2/7P1/2P6/PPBPPPP1P/2S4R1/LN1GKGSNL b - 1";

// The shipped tables of the phase, prepared for the position.
EnginePosition Prepared(int phase) {
  const EnginePosition pos = BenchPosition(kMiddleGame);
  const auto folder = InstallFolder();
  if (!folder) std::abort();
  SetSdbPath(*folder);
  const int strategies[2] = {1, 0};
  if (LoadSdb(phase, strategies) != 0) std::abort();
  GamePhase = phase;
  PrepareEvalTables(pos, phase, strategies);
  return pos;
}

std::vector<EngineMove> LegalMoves(EnginePosition& pos) {
  std::vector<EngineMove> area(1024);
  int count = 0;
  std::vector<EngineMove> moves;
  for (EngineMove* m = FilterLegalMoves(pos, GenAllMoves(pos, count, area), count); m; m = m->next) moves.push_back(*m);
  return moves;
}

void BM_EvaluateStatic(benchmark::State& state) {
  const EnginePosition pos = Prepared(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateStatic(pos));
}
BENCHMARK(BM_EvaluateStatic)->Arg(0)->Arg(2);

// Per move: the update before MakeMove, as the search calls it.
void BM_EvalDeltaPhase(benchmark::State& state) {
  EnginePosition pos = Prepared(static_cast<int>(state.range(0)));
  const std::vector<EngineMove> moves = LegalMoves(pos);
  const int score = EvaluateStatic(pos);
  for (auto _ : state) {
    for (const EngineMove& m : moves) benchmark::DoNotOptimize(EvalDeltaPhase(pos, m, -score));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * moves.size()));
}
BENCHMARK(BM_EvalDeltaPhase)->Arg(0)->Arg(2);

void BM_PrepareSearchEvaluation(benchmark::State& state) {
  const EnginePosition pos = Prepared(1);
  const int strategies[2] = {1, 0};
  SearchEvaluation eval;
  for (auto _ : state) benchmark::DoNotOptimize(PrepareSearchEvaluation(pos, strategies, eval));
}
BENCHMARK(BM_PrepareSearchEvaluation);

}  // namespace

BENCHMARK_MAIN();
