#pragma once

#include <atomic>
#include <mutex>

// The engine's state shared by the engine thread, the user-interface thread
// and the search: the mode in bits 0-2 (1 think, 2 ponder, 4 a finished
// ponder's move waiting) and the phase in bits 3-5 (8 requested, 16 the
// mate-first test, 24 searching). Every change that decides who answers is
// made under EngineLock.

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

constexpr bool IsRequested(int word) { return (word & kEnginePhaseMask) == kEngineRequested; }

// The word itself. Storing a requested word over one that is not opens a new
// request: the stop and the ponder confirmation of the request before it are
// forgotten there, on the caller's side, so that a stop or a hit that follows
// the request is never lost to the engine thread's own set-up. (A ponder hit
// before the engine took the ponder up turns 10 into 9: the same request.)
class EngineState {
 public:
  int load() const { return word_.load(); }
  void store(int word);
  // As std::atomic's, with the same opening of a new request.
  bool compare_exchange_strong(int& expected, int desired);

 private:
  std::atomic<int> word_{kEngineIdle};
};

extern EngineState EngineStateWord;
// Created with the process and never destroyed.
extern std::mutex EngineLock;

// The engine's own step of the phase, from `from` to `to`, under the lock and
// only from the expected phase; false when the caller has stopped the
// request (the word is no longer in that phase).
bool StepEnginePhase(int from, int to);
// The same for a caller that already holds EngineLock.
bool StepEnginePhaseLocked(int from, int to);
