/*
 * Copies a side's clock between ClockSetting and its seven ints in the state array, by value, so
 * changes need SetClock.
 */
#include "app/game_state.h"

#include <cstring>

namespace {

int ClockIndex(int side) { return side == 0 ? GameState::kSenteClock : GameState::kGoteClock; }

}  // namespace

ClockSetting GameState::Clock(int side) const {
  ClockSetting clock;
  std::memcpy(&clock, &v[ClockIndex(side)], sizeof clock);
  return clock;
}

void GameState::SetClock(int side, const ClockSetting& clock) {
  std::memcpy(&v[ClockIndex(side)], &clock, sizeof clock);
}
