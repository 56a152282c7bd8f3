#pragma once

// Moments of a think at which a test can hold the engine thread, to send a
// stop or a ponder hit exactly there. No hook is set in the program.
enum class ThinkStage {
  kMateFirst,    // the phase has become the mate-first test, which has not begun
  kSearchSetUp,  // the search is about to reset its clock
  kSearching,    // a clock test of the running search
};

using ThinkStageHook = void (*)(ThinkStage);
// Set only while no think runs.
void SetThinkStageHook(ThinkStageHook hook);
void ReachThinkStage(ThinkStage stage);
