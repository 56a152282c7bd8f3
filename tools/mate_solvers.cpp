/*
 * Runs either mate solver on a position and reduces its result codes to a MateOutcome, copying the
 * moves of a mate into a vector the caller owns.
 */
#include "tools/mate_solvers.h"

#include "engine/mate/ktsume.h"
#include "engine/mate/tsume_reply.h"

namespace {

// Engine time limits are in 10 ms units.
int TenMsUnits(int ms) { return (ms + 9) / 10; }

}  // namespace

MateSolution SolveWithKtsume(EnginePosition& pos, int ms, int megabytes) {
  std::span<const EngineMove> answer;
  // Widened before multiplying, so a large table size cannot overflow int. The time is rounded up:
  // 25 ms becomes 3 units, and 1 ms does not become 0.
  const int r = KTsumeSolve(pos, answer, static_cast<uint64_t>(megabytes) * 1024, TenMsUnits(ms));
  if (r == kKTsumeMate) return {MateOutcome::kMate, {answer.begin(), answer.end()}};
  if (r == kKTsumeNoMate) return {MateOutcome::kNoMate, {}};
  if (r == kKTsumeTimeOut || r == kKTsumeUndecided) return {MateOutcome::kTimeout, {}};
  return {MateOutcome::kRefused, {}};
}

MateSolution SolveWithReplySolver(EnginePosition& pos, int ms, int mostPlies) {
  // The limit is not an argument of the search, so it is set before each one.
  SetTsumeReplyTimeLimit(TenMsUnits(ms));
  EngineMove line[kTsumeLineRoom];
  int length = 0;
  const int r = TsumeSolveIterative(pos, length, line, mostPlies);
  if (r == kTsumeMate) return {MateOutcome::kMate, {line, line + length}};
  if (r == kTsumeAborted) return {MateOutcome::kTimeout, {}};
  // Every depth was searched: the codes left say no mate was found.
  return {MateOutcome::kNoMate, {}};
}
