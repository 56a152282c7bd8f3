#include "engine/interface/engine_state.h"

std::atomic<int> EngineStateWord{kEngineIdle};
std::mutex EngineLock;

bool StepEnginePhase(int from, int to) {
  const int word = EngineStateWord.load();
  if ((word & kEngineModeMask) == kEngineThink) {
    EngineStateWord.store(kEngineThink | to);
    return true;
  }
  std::lock_guard<std::mutex> lock(EngineLock);
  const int now = EngineStateWord.load();
  if ((now & kEnginePhaseMask) != from) return false;
  EngineStateWord.store((now & kEngineModeMask) | to);
  return true;
}
