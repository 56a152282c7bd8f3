/*
 * Shares one window timer among several uses, with running_ naming the current owner. Start
 * refuses unless the timer is free, and Stop refuses any kind but the running one.
 */
#include "app/timer_manager.h"

int TimerManager::Start(int kind, int periodMs) {
  if (running_ != kTimerNone) return -1;
  running_ = kind;
  timer_.Start(kind, periodMs);
  return 0;
}

int TimerManager::Stop(int kind) {
  if (running_ != kind) return -1;
  timer_.Kill(kind);
  running_ = kTimerNone;
  return 0;
}

int TimerManager::SetTimerMode(int code) {
  switch (code) {
    case 0:
      // Tested here as well as in Start, so that a refused call leaves the running clock's times
      // alone.
      if (running_ != kTimerNone) return -1;
      clockStart_ = now_();
      return Start(kTimerClock, 100);
    case 1:
      if (running_ != kTimerNone) return -1;
      // Started at 1000, stopped at 1400 and resumed at 5000, the second now begins at 4600 and is
      // due at 5600.
      clockStart_ += now_() - clockPaused_;  // the broken second goes on
      return Start(kTimerClock, 100);
    case 2:
      if (Stop(kTimerClock) != 0) return -1;
      clockPaused_ = now_();
      return 0;
    case 3:
    case 4:
      if (running_ != kTimerNone) return -1;
      autoplayCounter_ = 1;
      autoplayDirection_ = code == 3 ? 1 : -1;
      replayDirection_ = autoplayDirection_;
      return Start(kTimerAutoplay, 50);
    case 5: replayDirection_ = 0; return Stop(kTimerAutoplay);
    case 6: return Start(kTimerCommentedReplay, 500);
    case 7: return Stop(kTimerCommentedReplay);
    case 8: return Start(kTimerPrelude, 500);
    case 9: return Stop(kTimerPrelude);
    case 12: return Start(kTimerModalTick, 500);
    case 13: return Stop(kTimerModalTick);
    default: return -1;
  }
}

bool TimerManager::ClockSecondDue() {
  if (now_() - clockStart_ < 1000) return false;
  // Adding 1000 instead of taking the present time keeps late ticks from accumulating as drift.
  clockStart_ += 1000;
  return true;
}

TimerManager::AutoplayStep TimerManager::AutoplayTick() {
  // A pause of 1000 ms sets the counter to 20, so the 20th tick steps.
  return --autoplayCounter_ < 1 ? AutoplayStep::kStep : AutoplayStep::kWait;
}
