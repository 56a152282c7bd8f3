#pragma once

#include <cstdint>
#include <functional>

// The board view's one window timer and its five uses.
enum TimerKind : int {
  kTimerNone = 0,
  kTimerClock = 1,            // 100 ms: the game clock
  kTimerAutoplay = 2,         // 50 ms: record autoplay
  kTimerCommentedReplay = 3,  // 500 ms
  kTimerPrelude = 4,          // 500 ms: a training position's moves before play
  kTimerModalTick = 6,        // 500 ms: times out a registered modal dialog
};

// Starts and stops the window timer (the view's), by kind and period.
class WindowTimer {
 public:
  virtual ~WindowTimer() = default;
  virtual void Start(int kind, int periodMs) = 0;
  virtual void Kill(int kind) = 0;
};

// The timer codes of the view: 0 start the clock, 1 resume it, 2 stop it,
// 3 / 4 autoplay forwards / backwards, 5 stop autoplay, 6 / 7, 8 / 9 and
// 12 / 13 start / stop the commented replay, the prelude and the modal tick.
// At most one timer runs; a start while another runs is refused.
class TimerManager {
 public:
  // replayDirection is GameState[7], which the autoplay codes set.
  TimerManager(WindowTimer& timer, std::function<uint32_t()> now, int32_t& replayDirection)
      : timer_(timer), now_(std::move(now)), replayDirection_(replayDirection) {}

  // 0 done, -1 refused.
  int SetTimerMode(int code);
  int Running() const { return running_; }

  // On a clock tick: whether a whole second has passed since the current
  // one began; the next second then begins where this one ended.
  bool ClockSecondDue();

  enum class AutoplayStep { kWait, kStep };
  // On an autoplay tick: whether a step is due; a step that cannot be taken
  // now (the voice still reads) calls RetryAutoplay, a taken one
  // AutoplayStepped with the pause.
  AutoplayStep AutoplayTick();
  void RetryAutoplay() { autoplayCounter_ = 1; }
  void AutoplayStepped(int kifuSpeedMs) { autoplayCounter_ = kifuSpeedMs / 50; }
  int AutoplayDirection() const { return autoplayDirection_; }

 private:
  int Start(int kind, int periodMs);
  int Stop(int kind);

  WindowTimer& timer_;
  std::function<uint32_t()> now_;
  int32_t& replayDirection_;
  int running_ = kTimerNone;
  uint32_t clockStart_ = 0;
  uint32_t clockPaused_ = 0;
  int autoplayCounter_ = 0;
  int autoplayDirection_ = 0;
};
