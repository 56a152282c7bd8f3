#include "engine/interface/think_clock.h"

#include <atomic>
#include <mutex>

#include "engine/interface/engine_state.h"
#include "engine/mate/ktsume.h"
#include "engine/mate/stop_request.h"
#include "engine/search/search_lists.h"
#include "platform/clock.h"

namespace {

constexpr int kPonderLimit = 1000000;

// Atomic because a new request resets them on the caller's side without the
// lock; otherwise read and written under EngineLock.
std::atomic<uint32_t> ThinkStart{0};   // the request's start, or the confirmation's
std::atomic<uint32_t> PonderStart{0};  // when the search clock was set
std::atomic<bool> ClockSet{false};
std::atomic<bool> Confirmed{false};

// The budget of a mate test that runs when the ponder is confirmed, by the
// kind of test the search last began.
int MateBudget(int limit) {
  switch (MateTestMode.load()) {
    case 0: return limit > 3000 ? 150 : limit / 20;
    case 1: return limit > 3000 ? 10 : limit / 300;
    case 2: return limit > 3000 ? 20 : 2 * (limit / 300);
    default: return 0;
  }
}

int SinceInUnits(uint32_t from, uint32_t now) { return static_cast<int>((now - from) / 10u); }

}  // namespace

void OpenThinkRequest() {
  StopRequested.store(false);
  Confirmed.store(false);
  ClockSet.store(false);
}

void TakeRequestClock(uint32_t start, const TimeAllocationInputs& inputs) {
  std::lock_guard<std::mutex> lock(EngineLock);
  if (Confirmed.load()) return;
  ThinkStart.store(start);
  TimeInputs = inputs;
}

void SetThinkSrate(int srate) {
  std::lock_guard<std::mutex> lock(EngineLock);
  TimeInputs.srate = srate;
}

int ThinkTesuu() {
  std::lock_guard<std::mutex> lock(EngineLock);
  return TimeInputs.tesuu;
}

int ThinkTimeBudget(TimeBudget& budget) {
  std::lock_guard<std::mutex> lock(EngineLock);
  return GetTimeBudget(budget);
}

bool StartSearchClock(bool ponder, int& kouryo) {
  std::lock_guard<std::mutex> lock(EngineLock);
  if (!StepEnginePhaseLocked(kEngineMateFirst, kEngineSearching)) return false;
  const uint32_t now = TimeGetTime();
  PonderStart.store(now);
  ClockSet.store(true);
  const bool pondering = ponder && !Confirmed.load();
  SetTimeLimit(pondering ? kPonderLimit : GetMaxTimePly() - SinceInUnits(ThinkStart.load(), now));
  kouryo = TimeInputs.kouryo;
  return true;
}

void ConfirmPonder(int mochi, int byou, int kouryo, int tesuu) {
  TimeInputs.mochi = mochi;
  TimeInputs.byou = byou;
  TimeInputs.kouryo = kouryo;
  TimeInputs.tesuu = tesuu;
  const uint32_t now = TimeGetTime();
  Confirmed.store(true);
  ThinkStart.store(now);
  // Before the ponder set its clock, StartSearchClock sets the think's.
  const bool clockSet = ClockSet.load();
  const int limit = GetMaxTimePly() + (clockSet ? SinceInUnits(PonderStart.load(), now) : 0);
  if (clockSet) SetTimeLimit(limit);
  SetKTsumeTimeLimit(MateBudget(limit));
}
