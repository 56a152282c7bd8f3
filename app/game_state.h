#pragma once

#include <array>
#include <cstdint>

#include "record/clock_setting.h"

// The 28 ints that follow the mode word: who plays, at what level, the
// engine's game type, the foul allowance, the replay direction, both clocks
// and six values of the running mode.
struct GameState {
  static constexpr int kSize = 28;
  enum Index : int {
    kPlayerKind = 0,  // [0] sente, [1] gote: 0 human, 1 computer
    kLevel = 2,       // [2] sente, [3] gote: computer level 0-5
    kEngineGameType = 4,
    kFoulAllowance = 5,
    kReplayDirection = 7,  // -1 backward, 0 stopped, 1 forward
    kSenteClock = 8,       // 7 ints each
    kGoteClock = 15,
    kModeValues = 22,  // [22]-[27], by the running mode
  };
  static constexpr int kHuman = 0;
  static constexpr int kComputer = 1;

  std::array<int32_t, kSize> v{};

  int32_t& operator[](int i) { return v[i]; }
  int32_t operator[](int i) const { return v[i]; }

  int PlayerKind(int side) const { return v[kPlayerKind + side]; }
  int Level(int side) const { return v[kLevel + side]; }
  bool IsHuman(int side) const { return PlayerKind(side) == kHuman; }

  ClockSetting Clock(int side) const;
  void SetClock(int side, const ClockSetting& clock);
};

static_assert(sizeof(ClockSetting) == 7 * sizeof(int32_t));
