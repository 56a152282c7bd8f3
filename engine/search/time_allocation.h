#pragma once

#include <atomic>
#include <cstdint>

#include "engine/stages/node_count.h"

// How long the engine may think on a move, and the clock and node counter it
// keeps while it searches. All times are in units of 10 ms. Process-wide: one
// search at a time, on the engine thread, except for the words marked atomic.

// What the engine interface stores before each think; while a think runs,
// read and written under EngineLock (see think_clock.h).
struct TimeAllocationInputs {
  int mochi = 0;   // main time left, 0 none
  int byou = 0;    // byoyomi
  int kouryo = 0;  // one-minute extensions allowed
  int tesuu = 0;   // ply of the position
  int srate = 0;   // progress of the game; only whether it is 0 matters
};
extern TimeAllocationInputs TimeInputs;

// The application holds every answer back until 950 ms after the request, so
// a move thought on for the whole main time of a sudden-death game arrives too
// late. The allowance keeps this much of it back.
constexpr int kAnswerHold = 95;

// The allowed time of a move for the given clocks, and for TimeInputs.
int MaxTimeForMove(const TimeAllocationInputs& in);
int GetMaxTimePly();

struct TimeBudget {
  int limit;
  int allowance;  // above 0 permits one extension
  int extension;  // its length
};
// limit = GetMaxTimePly(), allowance 0, extension 60; returns the limit.
int GetTimeBudget(TimeBudget& budget);

constexpr int kNoIterationScore = 9999999;

// The user-interface thread writes the clock only through SetTimeLimit and
// StopSearch; the clock test extends the limit only when nobody has written it
// since it was read, so a stop can neither be lost nor become an extension.
extern std::atomic<int> SearchLimit;
extern std::atomic<int> ExtensionAllowance;
extern int ExtensionLength;
extern bool ExtensionUsed;
extern uint32_t SearchStart;
extern bool FirstIterationDone;  // the depth-2 iteration has returned
// From depth 3 on, the value of the root move that last raised the best value
// of the running iteration; kNoIterationScore none.
extern int IterationScore;
extern int StopFlag;  // set by the clock test when the search must stop

// A limit of 0 also takes the extension away and stops a running mate test.
void SetTimeLimit(int limit);
// The user's stop (StopRequested): it ends the search at the next clock test
// whatever the iteration, the extension or a later SetTimeLimit say.
void StopSearch();

// The start of every search: the budget's extension, and every clock word but
// the limit, the start and a pending stop back to its initial value.
void ResetSearchClock(const TimeBudget& budget);
void StampSearchStart();
int ElapsedTime();

// 1 when the driver should not start another iteration after `depth`.
int ShouldStopDeepening(int depth, int elapsed);

// Run at the start of every quiescence call: sets or clears StopFlag, reading
// the clock every 16 nodes, and counts the node.
void SearchClockTest();
