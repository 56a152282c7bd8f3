/*
 * Advances one side's clock by a second and reports whether the second counted or ended the time.
 * One field, remain, serves all periods: it counts down in main time and up in byoyomi and
 * extensions. When a period runs out, its step function sets the next mode and calls that period's
 * step at once, so one tick can cross several periods.
 */
#include "app/game_clock.h"

namespace {

constexpr int kExtension = ClockSetting::kExtensionSeconds;

// The limits are tested with >=, so that a period entered with nothing left
// (a byoyomi of 0 after an extension) ends instead of counting for ever.
bool ComputerAtItsLimit(const ClockSetting& c) {
  // Asked before the second is counted, hence the + 1: with a byoyomi of 30, a computer with no
  // extensions left stays at 29.
  if (c.kouryoLeft != 0) return false;
  if (c.mode == ClockSetting::kByoyomi) return c.remain + 1 >= c.byou;
  if (c.mode == ClockSetting::kExtension) return c.remain + 1 >= kExtension;
  return false;
}

ClockTick StepExtension(ClockSetting& c, int side, ClockVoices* voices) {
  if (c.remain < kExtension) {
    if (voices) voices->PlayCountdown(c.remain, kExtension, c.kouryoLeft);
    return ClockTick::kCounted;
  }
  if (c.kouryoLeft <= 0) return ClockTick::kTimeUp;
  // Uses up one extension and restarts the count: with 2 left at 60 seconds, 1 is left and remain
  // is 0.
  --c.kouryoLeft;
  c.remain = 0;
  if (voices) voices->PlayPeriodCount(c.kouryoLeft, c.kouryo, side);
  return ClockTick::kCounted;
}

ClockTick StepByoyomi(ClockSetting& c, int side, ClockVoices* voices) {
  if (c.remain < c.byou) {
    if (voices) voices->PlayCountdown(c.remain, c.byou, c.kouryoLeft);
    return ClockTick::kCounted;
  }
  if (c.kouryoLeft <= 0) return ClockTick::kTimeUp;
  // Entered as if a full extension had passed, so that StepExtension takes the first one from
  // kouryoLeft and starts it at 0.
  c.remain = kExtension;
  c.mode = ClockSetting::kExtension;
  return StepExtension(c, side, voices);
}

ClockTick StepMainTime(ClockSetting& c, int side, ClockVoices* voices) {
  if (c.remain > 0) {
    if (voices && c.byou == 0 && c.kouryoLeft == 0) voices->PlaySecondCount(c.remain);
    return ClockTick::kCounted;
  }
  if (voices) voices->PlayByoyomiStart(c.byou, c.kouryoLeft);
  c.remain = 0;
  if (c.byou == 0 && c.kouryoLeft == 0) return ClockTick::kTimeUp;
  c.mode = ClockSetting::kByoyomi;
  // With byou 0 and 3 extensions this falls straight through to the first extension, leaving 2.
  return StepByoyomi(c, side, voices);
}

}  // namespace

ClockTick CountClockSecond(ClockSetting& clock, bool computer, int side, ClockVoices* voices) {
  if (computer && ComputerAtItsLimit(clock)) return ClockTick::kNotCounted;
  if (computer) voices = nullptr;
  ++clock.last;
  if (clock.mode == ClockSetting::kMainTime) {
    --clock.remain;
    return StepMainTime(clock, side, voices);
  }
  ++clock.remain;
  if (clock.mode == ClockSetting::kByoyomi) return StepByoyomi(clock, side, voices);
  if (clock.mode == ClockSetting::kExtension) return StepExtension(clock, side, voices);
  return ClockTick::kCounted;
}

// A byoyomi of 30 goes back to 29, so the next counted second reaches the limit again.
void GiveBackClockSecond(ClockSetting& clock) {
  if (clock.mode == ClockSetting::kMainTime) clock.remain = 1;
  if (clock.mode == ClockSetting::kByoyomi) clock.remain = clock.byou - 1;
  if (clock.mode == ClockSetting::kExtension) clock.remain = kExtension - 1;
}
