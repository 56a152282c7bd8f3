#pragma once

#include <cstdint>
#include <span>

#include "engine/position/engine_position.h"

// The machine's speed as the game program measures it once: every move
// sequence of a fixed middle-game position walked to three plies, each move
// made and taken back, with writes into a large buffer in a cache-unfriendly
// stride, timed.

constexpr int kBenchmarkDepth = 3;
constexpr int kBenchmarkCap = 3000;  // 30 s in 10 ms units
constexpr size_t kBenchmarkBufferSize = 2000000;
constexpr size_t kBenchmarkFallbackSize = 256;

// The benchmark position, sente to move.
void SetupBenchmarkPosition(EnginePosition& pos);

// Walks from `depth` to `maxDepth` plies, returning how many moves it made
// (each also made and taken back once more before its subtree). Stops early
// once more than `cap` units have passed since `start` (the millisecond
// clock).
int64_t BenchmarkWalk(EnginePosition& pos, int depth, int maxDepth, int cap, std::span<uint8_t> buffer, uint32_t start);

// The time of the whole walk in 10 ms units, on the large buffer or, when it
// cannot be had, on a small one.
int BenchmarkSpeed();
