// The allowance of a move by the clocks, the rule between iterations, and the
// clock test with its one extension and the user's stop.
#include <gtest/gtest.h>

#include "engine/interface/engine_state.h"
#include "engine/mate/stop_request.h"
#include "engine/search/root_result.h"
#include "engine/search/time_allocation.h"
#include "platform/clock.h"

namespace {

struct AllowanceCase {
  const char* what;
  TimeAllocationInputs in;  // mochi, byou, kouryo, tesuu, srate
  int expected;
};

const AllowanceCase kAllowanceCases[] = {
    {"no main time: one byoyomi", {0, 3000, 0, 30, 0}, 3000},
    {"move 30, quiet, 100 minutes", {600000, 0, 0, 30, 0}, 7260},
    {"move 30, moving, 100 minutes", {600000, 0, 0, 30, 1}, 9860},
    {"move 60, 41 minutes", {250000, 0, 0, 60, 3}, 8060},
    {"move 120 has no 20-minute line", {150000, 0, 0, 120, 5}, 6060},
    {"move 120, 30 s", {3000, 0, 0, 120, 5}, 260},
    {"move 120, 20 s", {2000, 0, 0, 120, 5}, 160},
    {"move 60, 80 s", {8000, 0, 0, 60, 5}, 360},
    {"move 60, 50 s", {5000, 0, 0, 60, 5}, 160},
    {"move 30, 100 s", {10000, 0, 0, 30, 0}, 160},
    {"at least one byoyomi", {50000, 3000, 0, 30, 0}, 3000},
    {"cap would use up the main time: all of it and the byoyomi", {100, 1000, 0, 30, 0}, 1100},
    {"below 1 s with byoyomi", {90, 1000, 0, 30, 0}, 1090},
    // Sudden death keeps back the 950 ms the answer is held.
    {"sudden death, 1.5 s", {150, 0, 0, 30, 0}, 150 - kAnswerHold},
    {"sudden death, 0.9 s", {90, 0, 0, 30, 0}, 1},
    {"extensions do not change the allowance", {600000, 0, 5, 30, 0}, 7260},
};

TEST(TimeAllocation, AllowanceByClocks) {
  for (const AllowanceCase& c : kAllowanceCases) {
    EXPECT_EQ(MaxTimeForMove(c.in), c.expected) << c.what;
  }
}

TEST(TimeAllocation, BudgetCarriesTheAllowance) {
  TimeInputs = {600000, 0, 2, 30, 0};
  TimeBudget budget{};
  EXPECT_EQ(GetTimeBudget(budget), 7260);
  EXPECT_EQ(budget.limit, 7260);
  EXPECT_EQ(budget.allowance, 0);
  EXPECT_EQ(budget.extension, 60);
}

struct DeepeningCase {
  int limit, depth, elapsed, stop;
};

TEST(TimeAllocation, StopBetweenIterations) {
  const DeepeningCase cases[] = {
      {400, 9, 10000, 0},                                      // below 5 s only the clock test ends the search
      {900, 3, 600, 0},   {900, 3, 601, 1},                    // two thirds of the limit
      {900, 7, 300, 0},   {900, 8, 225, 0}, {900, 8, 226, 1},  // deep iterations: a quarter
  };
  for (const DeepeningCase& c : cases) {
    SetTimeLimit(c.limit);
    EXPECT_EQ(ShouldStopDeepening(c.depth, c.elapsed), c.stop) << c.limit << " " << c.depth << " " << c.elapsed;
  }
}

// A search `elapsed` units old, at a node where the clock is read.
class ClockTest : public ::testing::Test {
 protected:
  void Start(int limit, int allowance, int elapsed) {
    ResetBest();
    ResetSearchClock({limit, allowance, 6000});
    SetTimeLimit(limit);
    SetElapsed(elapsed);
  }
  static void SetElapsed(int elapsed) { SearchStart = TimeGetTime() - static_cast<uint32_t>(elapsed) * 10u - 5u; }
  // The root's last completed iteration scored `best`, the running one `now`.
  static void Scores(int best, int now) {
    ScoredMove entry{};
    entry.score = best;
    SetBestEntry(entry);
    IterationScore = now;
  }
  static int Test() {
    NodeCount = 16;
    SearchClockTest();
    return StopFlag;
  }
};

TEST_F(ClockTest, LimitReachedStops) {
  Start(300, 0, 299);
  FirstIterationDone = true;
  EXPECT_EQ(Test(), 0);
  SetElapsed(300);
  EXPECT_EQ(Test(), 1);
  EXPECT_EQ(NodeCount, 17);
}

TEST_F(ClockTest, ClockReadEverySixteenNodes) {
  Start(300, 0, 400);
  FirstIterationDone = true;
  NodeCount = 17;
  SearchClockTest();
  EXPECT_EQ(StopFlag, 0);
  EXPECT_EQ(NodeCount, 18);
}

TEST_F(ClockTest, DepthTwoRunsUpToEightSeconds) {
  Start(100, 0, 800);
  EXPECT_EQ(Test(), 0);
  SetElapsed(801);
  EXPECT_EQ(Test(), 1);
}

TEST_F(ClockTest, OneExtensionWhenTheScoreDrops) {
  Start(300, 1, 300);
  FirstIterationDone = true;
  Scores(0, -201);
  EXPECT_EQ(Test(), 0);
  EXPECT_TRUE(ExtensionUsed);
  EXPECT_EQ(SearchLimit.load(), 6300);
  SetElapsed(6300);
  EXPECT_EQ(Test(), 1);  // only once
}

TEST_F(ClockTest, NoExtensionWithoutAllowanceOrDrop) {
  struct Case {
    int allowance, best, now;
  } cases[] = {
      {0, 0, -5000},              // no extensions left
      {1, 0, -200},               // a drop of exactly 200
      {1, kUnscored, -5000},      // no completed iteration
      {1, 0, kNoIterationScore},  // nothing in the running one yet
  };
  for (const Case& c : cases) {
    Start(300, c.allowance, 300);
    FirstIterationDone = true;
    Scores(c.best, c.now);
    EXPECT_EQ(Test(), 1) << c.allowance << " " << c.best << " " << c.now;
    EXPECT_FALSE(ExtensionUsed);
  }
}

TEST_F(ClockTest, StopWinsOverGraceExtensionAndNewLimit) {
  Start(60000, 1, 10);
  Scores(0, -5000);
  StopSearch();
  EXPECT_EQ(SearchLimit.load(), 0);
  EXPECT_EQ(ExtensionAllowance.load(), 0);
  SetTimeLimit(90000);  // a ponder confirmation arriving after the stop
  EXPECT_EQ(Test(), 1);
  EXPECT_FALSE(ExtensionUsed);
  ResetSearchClock({100, 0, 60});  // the search's own set-up keeps the stop
  EXPECT_EQ(Test(), 1);
  EngineStateWord.store(kThinkRequested);  // the caller's next request forgets it
  EXPECT_FALSE(StopRequested.load());
  EngineStateWord.store(kEngineIdle);
}

}  // namespace
