/*
 * Works out the time for a move and tells a running search when to stop. The clocks become a limit
 * in MaxTimeForMove; the search resets and stamps its clock, then calls SearchClockTest at its
 * nodes and reads StopFlag. The limit can change meanwhile, so the test acts on the value it has
 * read.
 */
#include "engine/search/time_allocation.h"

#include <algorithm>
#include <array>

#include "engine/mate/ktsume.h"
#include "engine/mate/stop_request.h"
#include "engine/search/root_result.h"
#include "engine/search/think_hook.h"
#include "platform/clock.h"

TimeAllocationInputs TimeInputs;

std::atomic<int> SearchLimit{0};
std::atomic<int> ExtensionAllowance{0};
int ExtensionLength = 0;
bool ExtensionUsed = false;
uint32_t SearchStart = 0;
bool FirstIterationDone = false;
int IterationScore = kNoIterationScore;
int StopFlag = 0;

namespace {

// One line of thresholds on the main time: above `mochi`, the cap of each
// column; 0 where the column has no line and the next one below applies.
struct CapLine {
  int mochi;
  std::array<int, 4> caps;  // moves 1-50 quiet, 1-50, 51-100, later
};

constexpr CapLine kCapLines[] = {
    {480000, {7260, 9860, 16060, 48060}},
    {240000, {3660, 4960, 8060, 24060}},
    {180000, {2760, 3760, 6060, 18060}},
    {120000, {1860, 2560, 4060, 0}},
    {60000, {1160, 2160, 2760, 6060}},
    {30000, {660, 1560, 2160, 4060}},
    {20000, {360, 1060, 1660, 2560}},
    {10000, {260, 560, 860, 1060}},
    {5000, {0, 0, 360, 0}},
    {4000, {0, 0, 0, 560}},
    {2000, {0, 0, 0, 260}},
};
constexpr int kLastCap = 160;

int CapColumn(const TimeAllocationInputs& in) {
  if (in.tesuu <= 50) return in.srate == 0 ? 0 : 1;
  return in.tesuu <= 100 ? 2 : 3;
}

int MainTimeCap(const TimeAllocationInputs& in) {
  const int column = CapColumn(in);
  for (const CapLine& line : kCapLines) {
    // A main time of 6000 at move 110 passes the 5000 line, whose last column is 0, and gets 560
    // from the 4000 line.
    if (in.mochi > line.mochi && line.caps[column] != 0) return line.caps[column];
  }
  return kLastCap;
}

constexpr int kFirstIterationGrace = 800;
constexpr int kScoreDropForExtension = 200;

// The best score of the last completed iteration exceeds the running one's by
// more than the margin.
bool ScoreDropped() {
  if (IterationScore == kNoIterationScore) return false;
  const int best = GetBestScore();
  return best != kUnscored && best - IterationScore > kScoreDropForExtension;
}

// Extends the limit that was read, unless someone has written it since.
bool TryExtend(int limit) {
  if (ExtensionAllowance.load() <= 0 || ExtensionUsed || !ScoreDropped()) return false;
  // The exchange fails if the limit has changed since it was read, and then nothing is extended.
  if (!SearchLimit.compare_exchange_strong(limit, limit + ExtensionLength)) return false;
  ExtensionUsed = true;
  return true;
}

bool MustStop(int elapsed) {
  // The user's stop comes first, so neither the grace nor the extension can delay it.
  if (StopRequested.load()) return true;
  const int limit = SearchLimit.load();
  if (elapsed < limit) return false;
  // Until the first iteration is done the search may overrun its limit, even a limit of 0, up to
  // 800 units (8 seconds).
  if (!FirstIterationDone && elapsed <= kFirstIterationGrace) return false;
  return !TryExtend(limit);
}

}  // namespace

int MaxTimeForMove(const TimeAllocationInputs& in) {
  if (in.mochi == 0) return in.byou;
  const int cap = MainTimeCap(in);
  if (cap < in.mochi) return std::max(cap, in.byou);
  if (in.byou > 0) return in.mochi + in.byou;
  // The result stays at 1 or more, because a limit of 0 means stop. A main time of 160 gives 65,
  // one of 90 gives 1.
  return std::max(1, in.mochi - kAnswerHold);
}

int GetMaxTimePly() { return MaxTimeForMove(TimeInputs); }

int GetTimeBudget(TimeBudget& budget) {
  budget = {GetMaxTimePly(), 0, 60};
  return budget.limit;
}

void SetTimeLimit(int limit) {
  if (limit == 0) {
    ExtensionAllowance.store(0);
    SetKTsumeTimeLimit(0);  // a stop also ends a running mate test
  }
  SearchLimit.store(limit);
}

void StopSearch() {
  StopRequested.store(true);
  SetTimeLimit(0);
}

void ResetSearchClock(const TimeBudget& budget) {
  ExtensionAllowance.store(budget.allowance);
  ExtensionLength = budget.extension;
  ExtensionUsed = false;
  FirstIterationDone = false;
  IterationScore = kNoIterationScore;
  StopFlag = 0;
  NodeCount = 0;
}

void StampSearchStart() { SearchStart = TimeGetTime(); }

// Unsigned subtraction keeps the difference right when the millisecond counter wraps.
int ElapsedTime() { return static_cast<int>((TimeGetTime() - SearchStart) / 10u); }

int ShouldStopDeepening(int depth, int elapsed) {
  const int limit = SearchLimit.load();
  if (limit < 500) return 0;
  // With a limit of 900, deepening ends after 600, or after 225 once depth 8 is done.
  if (elapsed > 2 * limit / 3) return 1;
  return depth >= 8 && elapsed > limit / 4 ? 1 : 0;
}

void SearchClockTest() {
  StopFlag = 0;
  if (NodeCount % 16 == 0) {
    // The hook runs before the test, so a stop sent from it is seen at once.
    ReachThinkStage(ThinkStage::kSearching);
    if (MustStop(ElapsedTime())) StopFlag = 1;
  }
  ++NodeCount;
}
