/*
 * Runs the game clock and the timer manager without a window, sound or real time. The clock tests
 * feed single seconds to a ClockSetting and read back its fields, the second on which it timed out
 * and the voice calls noted as text. The timer tests move a millisecond counter by hand and read
 * the log of a fake window timer. Clock and manager keep their state between calls, so the order
 * of steps within a test is part of what it checks.
 */
#include "app/game_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/timer_manager.h"

namespace {

// Turns voice calls into text in one list, so that their kind, arguments and order are compared
// together.
class RecordingVoices : public ClockVoices {
 public:
  void PlaySecondCount(int s) override { calls.push_back("second " + std::to_string(s)); }
  void PlayByoyomiStart(int b, int k) override {
    calls.push_back("start " + std::to_string(b) + " " + std::to_string(k));
  }
  void PlayCountdown(int e, int b, int k) override {
    calls.push_back("count " + std::to_string(e) + " " + std::to_string(b) + " " + std::to_string(k));
  }
  void PlayPeriodCount(int left, int total, int side) override {
    calls.push_back("period " + std::to_string(left) + " " + std::to_string(total) + " " + std::to_string(side));
  }
  std::vector<std::string> calls;
};

ClockSetting Clock(int mainSeconds, int byoyomi, int extensions) {
  ClockSetting c;
  c.Init(mainSeconds, byoyomi, extensions);
  return c;
}

// Counts seconds until the clock times out; the number of seconds counted,
// or -1 when it did not time out within the limit.
int SecondsUntilTimeUp(ClockSetting& c, bool computer, int limit, ClockVoices* voices = nullptr) {
  // The clock is passed by reference and keeps its state, so a second call goes on from where the
  // last one stopped.
  for (int s = 1; s <= limit; ++s) {
    if (CountClockSecond(c, computer, 0, voices) == ClockTick::kTimeUp) return s;
  }
  return -1;
}

// In byoyomi `remain` counts the seconds used. After 100 seconds the computer's clock stands at 29
// of 30: it is held one short of the limit, as a wrap every 30 seconds would leave 10.
TEST(GameClock, ByoyomiWithoutExtensionsTimesOutAHumanButNotTheComputer) {
  ClockSetting human = Clock(0, 30, 0);
  EXPECT_EQ(SecondsUntilTimeUp(human, false, 100), 30);
  ClockSetting computer = Clock(0, 30, 0);
  EXPECT_EQ(SecondsUntilTimeUp(computer, true, 100), -1);
  EXPECT_EQ(computer.remain, 29);
}

// The first second uses up the one extension and leaves `remain` at 0, so a full 60 seconds follow
// and the clock ends on the 61st second overall.
TEST(GameClock, NoMainTimeNoByoyomiOneExtensionGoesStraightIntoTheExtension) {
  ClockSetting c = Clock(0, 0, 1);
  RecordingVoices voices;
  EXPECT_EQ(CountClockSecond(c, false, 1, &voices), ClockTick::kCounted);
  EXPECT_EQ(c.mode, ClockSetting::kExtension);
  EXPECT_EQ(c.kouryoLeft, 0);
  EXPECT_EQ(c.remain, 0);
  EXPECT_EQ(voices.calls, (std::vector<std::string>{"period 0 1 1"}));
  EXPECT_EQ(SecondsUntilTimeUp(c, false, 100), 60);
}

TEST(GameClock, AByoyomiOfNothingLeftAfterAnExtensionEnds) {
  // The next turn after an extension period: mode 3, nothing used, no
  // byoyomi and no extension left.
  ClockSetting c = Clock(60, 0, 1);
  c.mode = ClockSetting::kByoyomi;
  c.remain = 0;
  c.kouryoLeft = 0;
  EXPECT_EQ(SecondsUntilTimeUp(c, false, 5), 1);
  // The copy is taken after the human's time ran out, so the computer is shown to go on even from
  // that state.
  ClockSetting computer = c;
  EXPECT_EQ(SecondsUntilTimeUp(computer, true, 5), -1);
}

TEST(GameClock, CountingVoicesOfEachMode) {
  ClockSetting main = Clock(3, 0, 0);
  RecordingVoices voices;
  EXPECT_EQ(SecondsUntilTimeUp(main, false, 10, &voices), 3);
  // With 3 seconds of main time the first two seconds announce what is left. The third announces a
  // byoyomi of 0 with 0 extensions, although the time is up on that same second.
  EXPECT_EQ(voices.calls, (std::vector<std::string>{"second 2", "second 1", "start 0 0"}));

  ClockSetting byoyomi = Clock(1, 3, 1);
  voices.calls.clear();
  // One second of main time, three of byoyomi and a 60-second extension follow one another with no
  // second lost between them: 64 in all.
  EXPECT_EQ(SecondsUntilTimeUp(byoyomi, false, 70, &voices), 1 + 3 + 60);
  ASSERT_GE(voices.calls.size(), 5u);
  EXPECT_EQ(voices.calls[0], "start 3 1");
  EXPECT_EQ(voices.calls[1], "count 0 3 1");
  EXPECT_EQ(voices.calls[3], "count 2 3 1");
  // Byoyomi counts name the seconds used, so where a 3 would come the extension is announced
  // instead, with 0 left of 1. Counting then restarts against a limit of 60.
  EXPECT_EQ(voices.calls[4], "period 0 1 0");
  EXPECT_EQ(voices.calls[5], "count 1 60 0");

  ClockSetting computer = Clock(3, 0, 0);
  voices.calls.clear();
  SecondsUntilTimeUp(computer, true, 10, &voices);
  EXPECT_TRUE(voices.calls.empty());
}

TEST(GameClock, NoLimitCountsUp) {
  ClockSetting c = Clock(0, 0, 0);
  EXPECT_EQ(SecondsUntilTimeUp(c, false, 1000), -1);
  EXPECT_EQ(c.remain, 1000);
}

// `remain` holds the seconds left in main time but the seconds used in the other two modes. One
// second given back at 0 is therefore 1 in main time, 29 of 30 in byoyomi and 59 of 60 in an
// extension.
TEST(GameClock, GivenBackSecondLeavesTheClockOneShortOfItsLimit) {
  struct Row {
    ClockSetting::Mode mode;
    int remain;
  };
  for (Row row :
       {Row{ClockSetting::kMainTime, 1}, Row{ClockSetting::kByoyomi, 29}, Row{ClockSetting::kExtension, 59}}) {
    ClockSetting c = Clock(600, 30, 2);
    c.mode = row.mode;
    c.remain = 0;
    GiveBackClockSecond(c);
    EXPECT_EQ(c.remain, row.remain) << row.mode;
  }
}

class FakeTimer : public WindowTimer {
 public:
  void Start(int kind, int periodMs) override {
    log.push_back("start " + std::to_string(kind) + " " + std::to_string(periodMs));
  }
  void Kill(int kind) override { log.push_back("kill " + std::to_string(kind)); }
  std::vector<std::string> log;
};

// The time lambda captures `this`, so a Timers object must stay where it was made. The manager
// comes last because it is built from the members above it.
struct Timers {
  FakeTimer window;
  uint32_t now = 5000;
  int32_t direction = 0;
  TimerManager manager{window, [this] { return now; }, direction};
};

TEST(TimerManager, OneTimerAtATime) {
  Timers t;
  EXPECT_EQ(t.manager.SetTimerMode(0), 0);
  EXPECT_EQ(t.manager.SetTimerMode(3), -1);  // autoplay while the clock runs
  EXPECT_EQ(t.direction, 0);
  EXPECT_EQ(t.manager.SetTimerMode(7), -1);  // stops only its own kind
  EXPECT_EQ(t.manager.SetTimerMode(12), -1);
  EXPECT_EQ(t.manager.SetTimerMode(2), 0);
  EXPECT_EQ(t.manager.SetTimerMode(2), -1);
  EXPECT_EQ(t.manager.SetTimerMode(10), -1);
  // Refused modes leave the window timer alone: eight calls give one start, of kind 1 at 100 ms,
  // and one kill.
  EXPECT_EQ(t.window.log, (std::vector<std::string>{"start 1 100", "kill 1"}));
}

// The 700 ms before the stop and the 300 ms after it make up one second, while the ten stopped
// seconds add nothing. The last check shows that a second, once reported, is used up.
TEST(TimerManager, ResumedClockKeepsTheBrokenSecond) {
  Timers t;
  t.manager.SetTimerMode(0);
  t.now += 700;
  EXPECT_FALSE(t.manager.ClockSecondDue());
  t.manager.SetTimerMode(2);
  t.now += 10000;  // stopped for ten seconds
  t.manager.SetTimerMode(1);
  t.now += 299;
  EXPECT_FALSE(t.manager.ClockSecondDue());
  t.now += 1;
  EXPECT_TRUE(t.manager.ClockSecondDue());
  EXPECT_FALSE(t.manager.ClockSecondDue());
}

// Stepping at 500 sets the wait to ten ticks, so 30 ticks give steps at 1, 11 and 21, and the next
// would fall on 31.
TEST(TimerManager, AutoplayStepsOnTheFirstTickThenEveryTenAtFiveHundred) {
  Timers t;
  EXPECT_EQ(t.manager.SetTimerMode(4), 0);
  EXPECT_EQ(t.direction, -1);
  EXPECT_EQ(t.manager.AutoplayDirection(), -1);
  std::vector<int> steps;
  for (int tick = 1; tick <= 30; ++tick) {
    if (t.manager.AutoplayTick() == TimerManager::AutoplayStep::kStep) {
      steps.push_back(tick);
      t.manager.AutoplayStepped(500);
    }
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 11, 21}));
  EXPECT_EQ(t.manager.SetTimerMode(5), 0);
  EXPECT_EQ(t.direction, 0);
}

}  // namespace
