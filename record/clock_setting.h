#pragma once

#include <cstdint>

// One side's time control and running clock, seven ints in this order.
struct ClockSetting {
  enum Mode : int32_t {
    kCountUp = 0,     // no limit: remain counts the seconds used
    kCountUpAlt = 1,  // replayed like kCountUp
    kMainTime = 2,    // remain is the main time left
    kByoyomi = 3,     // remain is the seconds used in the current period
    kExtension = 4,   // the running clock's extension period
  };
  static constexpr int kExtensionSeconds = 60;

  int32_t mochi = -1;  // main time in seconds, -1 without limit
  int32_t byou = 0;    // byoyomi in seconds
  int32_t kouryo = 0;  // 60-second extension periods
  int32_t last = 0;    // seconds of the side's last move
  int32_t mode = kCountUp;
  int32_t remain = 0;
  int32_t kouryoLeft = 0;

  // A time control; all three 0 is no limit, main time 0 byoyomi only.
  void Init(int mainSeconds, int byoyomiSeconds, int extensions);
  // Back to the start of the game under the same control.
  void Reset();
  // Counts one move of the side: the main time first, then the byoyomi,
  // then as many extension periods as the rest needs. `last` becomes the
  // seconds counted in the phase where the move ended: the whole move, or
  // its part beyond the main time.
  void Spend(int seconds);
};
