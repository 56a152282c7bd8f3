/*
 * Changes the shared state word, opening a think request whenever it turns requested, and steps
 * its phase only from the expected one.
 */
#include "engine/interface/engine_state.h"

#include "engine/interface/think_clock.h"

EngineState EngineStateWord;
std::mutex EngineLock;

void EngineState::store(int word) {
  const int before = word_.exchange(word);
  if (IsRequested(word) && !IsRequested(before)) OpenThinkRequest();
}

bool EngineState::compare_exchange_strong(int& expected, int desired) {
  const int before = expected;
  if (!word_.compare_exchange_strong(expected, desired)) return false;
  if (IsRequested(desired) && !IsRequested(before)) OpenThinkRequest();
  return true;
}

bool StepEnginePhaseLocked(int from, int to) {
  const int now = EngineStateWord.load();
  if ((now & kEnginePhaseMask) != from) return false;
  // The mode bits are carried over: stepping 9 from phase 8 to 24 gives 25.
  EngineStateWord.store((now & kEngineModeMask) | to);
  return true;
}

bool StepEnginePhase(int from, int to) {
  // std::mutex cannot be locked twice by one thread, so holders call the Locked form.
  std::lock_guard<std::mutex> lock(EngineLock);
  return StepEnginePhaseLocked(from, to);
}
