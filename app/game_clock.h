#pragma once

#include "record/clock_setting.h"

// The counting voices of a running clock (the sound player's rules).
class ClockVoices {
 public:
  virtual ~ClockVoices() = default;
  virtual void PlaySecondCount(int secondsLeft) = 0;
  virtual void PlayByoyomiStart(int byou, int kouryoLeft) = 0;
  virtual void PlayCountdown(int elapsed, int period, int kouryoLeft) = 0;
  virtual void PlayPeriodCount(int kouryoLeft, int kouryo, int side) = 0;
};

enum class ClockTick { kNotCounted, kCounted, kTimeUp };

// Counts one second for the side to move on its clock: main time, then the
// byoyomi, then the 60-second extensions; a computer never loses on time.
// voices is null when no counting voice is to be heard.
ClockTick CountClockSecond(ClockSetting& clock, bool computer, int side, ClockVoices* voices);

// A time-out that meets a move being applied gives its second back: the
// clock stands one second short of its limit.
void GiveBackClockSecond(ClockSetting& clock);
