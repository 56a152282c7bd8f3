#pragma once

#include <atomic>
#include <mutex>

// The engine's state shared by the engine thread, the user-interface thread
// and the search: the mode in bits 0-2 (1 think, 2 ponder, 4 a finished
// ponder's move waiting) and the phase in bits 3-5 (8 requested, 16 the
// mate-first test, 24 searching). It changes only under EngineLock, except
// that a think steps its own phase with plain stores.

constexpr int kEngineModeMask = 0x07;
constexpr int kEnginePhaseMask = 0x38;
constexpr int kEngineThink = 1;
constexpr int kEnginePonder = 2;
constexpr int kEnginePonderDone = 4;
constexpr int kEngineRequested = 8;
constexpr int kEngineMateFirst = 16;
constexpr int kEngineSearching = 24;

constexpr int kEngineIdle = 0;
constexpr int kThinkRequested = kEngineThink | kEngineRequested;    // 9
constexpr int kThinkSearching = kEngineThink | kEngineSearching;    // 25
constexpr int kPonderRequested = kEnginePonder | kEngineRequested;  // 10
constexpr int kPonderSearching = kEnginePonder | kEngineSearching;  // 26

extern std::atomic<int> EngineStateWord;
// Created with the process and never destroyed.
extern std::mutex EngineLock;

// The engine's own step of the phase, from `from` to `to`: a plain store in
// think mode; under the lock for a ponder, and only from the expected phase.
// False when a ponder was stopped before the step.
bool StepEnginePhase(int from, int to);
