#pragma once

#include <atomic>

// The caller's stop of the running think (computer_stop). It ends the search
// and every mate test the think runs at their next clock test, whatever limit
// they set themselves afterwards, and stays until the caller posts its next
// request (EngineState::store) or the engine takes a mate search of its own.
extern std::atomic<bool> StopRequested;
