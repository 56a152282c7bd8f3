#pragma once

#include "engine/search/time_allocation.h"

// The clock of one think, handed over between the engine thread and its
// caller. The caller posts a request (a requested EngineStateWord) and may
// then, at any moment, stop it (computer_stop) or confirm a ponder
// (computer_sakiyomi_continue). The engine thread's own set-up runs under
// EngineLock and never overwrites what the caller set: a stop stays until the
// next request, and a confirmed ponder keeps the clock of its confirmation
// however far its own set-up had come.

// Caller side, when a new request is posted: nothing of the last one stays.
void OpenThinkRequest();

// Engine thread, each under EngineLock.
// The request's clock inputs and start, unless a confirmation came first.
void TakeRequestClock(uint32_t start, const TimeAllocationInputs& inputs);
void SetThinkSrate(int srate);
int ThinkTesuu();
// GetTimeBudget with the think's inputs.
int ThinkTimeBudget(TimeBudget& budget);
// After the mate-first test: the search limit (a ponder's, or the think's
// less the time since its request or its confirmation), and the phase steps
// on to the search. False when the caller has stopped the request; `kouryo`
// gets the extensions allowed.
bool StartSearchClock(bool ponder, int& kouryo);

// Caller side, holding EngineLock: the running ponder becomes the think on
// these clocks; its time pondered is not charged to the move.
void ConfirmPonder(int mochi, int byou, int kouryo, int tesuu);
