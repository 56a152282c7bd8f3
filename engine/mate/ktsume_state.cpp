/*
 * Holds the mate solver's shared state and the test that ends a solve. KTsumeBegin must run before
 * each solve, because timedOut stays set once raised and would end the next one at its first test.
 */
#include "engine/mate/ktsume_state.h"

#include "engine/mate/stop_request.h"
#include "platform/clock.h"

KTsumeState KTsume;
std::atomic<int> KTsumeTimeLimit{0};
std::atomic<int> KTsumeNodesPerUnit{0};

void KTsumeBegin(const EnginePosition& pos) {
  KTsume.attacker = pos.teban;
  KTsume.defender = pos.teban ^ 1;
  KTsumeKey(pos, KTsume.attacker, KTsume.rootKey);
  KTsume.nodes = 0;
  KTsume.startTime = TimeGetTime();
  KTsume.timedOut = false;
  KTsume.pathCount = 0;
  KTsume.lentProofs = 0;
}

bool KTsumeTimeUp() {
  if (KTsume.timedOut) return true;
  if ((++KTsume.nodes & 15) == 0) {
    const int perUnit = KTsumeNodesPerUnit.load(std::memory_order_relaxed);
    // Elapsed milliseconds become 10 ms units: 250 ms gives 25, which exceeds a limit of 24 but
    // not one of 25.
    const int64_t used = perUnit > 0 ? KTsume.nodes / perUnit : (TimeGetTime() - KTsume.startTime) / 10;
    if (KTsumeTimeLimit.load(std::memory_order_relaxed) < used) KTsume.timedOut = true;
    if (StopRequested.load(std::memory_order_relaxed)) KTsume.timedOut = true;
  }
  return KTsume.timedOut;
}

bool IsKTsumeAttackerPawnDrop(const EngineMove& move) {
  return IsDrop(move) && BaseKind(move.my_koma) == FU && SideOf(move.my_koma) == KTsume.attacker;
}

bool LastMoveIsAttackerPawnDrop(const KTsumePathLink* path) {
  return path != nullptr && IsKTsumeAttackerPawnDrop(*path->move);
}
