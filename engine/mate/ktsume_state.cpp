#include "engine/mate/ktsume_state.h"

#include "engine/mate/stop_request.h"
#include "platform/clock.h"

KTsumeState KTsume;
std::atomic<int> KTsumeTimeLimit{0};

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
    const uint32_t elapsed = TimeGetTime() - KTsume.startTime;
    if (static_cast<int64_t>(KTsumeTimeLimit.load(std::memory_order_relaxed)) < elapsed / 10) KTsume.timedOut = true;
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
