/*
 * Runs the set-up in a fixed order: the game phase first, because loading, tuning and preparing
 * the tables all take it, and the root's score only once the tables are ready.
 */
#include "engine/eval/search_evaluation.h"

#include "engine/eval/eval_preparation.h"
#include "engine/eval/evaluation.h"
#include "engine/eval/game_phase.h"
#include "engine/eval/king_proximity.h"
#include "engine/eval/positional_eval.h"
#include "engine/eval/senkei_tuning.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/value_tables.h"

bool PrepareSearchEvaluation(const EnginePosition& pos, const int strategies[2], SearchEvaluation& out) {
  out = {};
  out.srate = CalcSrate(pos, strategies);
  out.phase = PhaseOfSrate(out.srate);
  GamePhase = out.phase;
  // The positional terms at the leaves read the same strategies the tables were chosen by.
  PositionalStrategies[0] = strategies[0];
  PositionalStrategies[1] = strategies[1];
  // On failure the score and proximities keep the zeros set above, but GamePhase and
  // PositionalStrategies have already changed.
  if (LoadSdb(out.phase, strategies) != 0) return false;
  TunePstForSenkei(pos, out.phase, strategies);
  PrepareEvalTables(pos, out.phase, strategies);
  out.score = EvaluateStatic(pos);
  for (int side = 0; side < 2; ++side) out.proximity[side] = KingProximitySum(pos, side);
  return true;
}
