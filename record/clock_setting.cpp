/*
 * Sets up, rewinds and advances one side's clock. The mode decides what remain means, so the two
 * have to change together.
 */
#include "record/clock_setting.h"

void ClockSetting::Init(int mainSeconds, int byoyomiSeconds, int extensions) {
  const bool unlimited = mainSeconds == 0 && byoyomiSeconds == 0 && extensions == 0;
  mochi = unlimited ? -1 : mainSeconds;
  byou = byoyomiSeconds;
  kouryo = extensions;
  last = 0;
  mode = unlimited ? kCountUp : mainSeconds == 0 ? kByoyomi : kMainTime;
  remain = unlimited ? 0 : mainSeconds;
  kouryoLeft = extensions;
}

void ClockSetting::Reset() {
  if (mode == kMainTime || mode == kByoyomi || mode == kExtension) {
    remain = mochi;
    mode = mochi == 0 ? kByoyomi : kMainTime;
  } else {
    remain = 0;
    mode = kCountUp;
  }
  last = 0;
  kouryoLeft = kouryo;
}

void ClockSetting::Spend(int seconds) {
  int b = seconds;
  switch (mode) {
    case kCountUp:
      remain += b;
      last = b;
      return;
    case kMainTime:
      if (remain >= b) {
        remain -= b;
        last = b;
        return;
      }
      // Only the part beyond the main time goes on to the byoyomi. A move that uses the main time
      // up exactly stays in kMainTime with remain 0.
      b -= remain;
      remain = 0;
      mode = kByoyomi;
      [[fallthrough]];
    case kByoyomi:
      last = b;
      if (byou >= b) {
        remain = b;
        return;
      }
      // With byou 30 and b = 95, the 65 seconds over take two periods: remain is 65, then 5.
      for (b -= byou; b > 0; b -= kExtensionSeconds) {
        --kouryoLeft;
        remain = b;
      }
      if (kouryoLeft < 0) kouryoLeft = 0;
      return;
    default: last = b; return;
  }
}
