#pragma once

#include <cstdint>

// "No score" in EngineInfo::value.
constexpr int32_t kNoEngineValue = 9999999;

// What the engine says about one of its moves, kept with the move in the record.
struct EngineInfo {
  int32_t value = 0;   // evaluation from sente's side, kNoEngineValue for none
  int32_t senkei = 0;  // the engine's strategy number, handed back with the next request
  int32_t yosoku = 0;  // predicted reply as the engine's packed move; 0 or -2 for none
  int32_t phase = 0;   // 0 book move, 1 opening, 2 middle game, 3 endgame or a win claim, 4 mate found first

  friend bool operator==(const EngineInfo&, const EngineInfo&) = default;
};

// Copies source into target, clears target for a null source; nothing
// without a target.
inline void CopyEngineInfo(EngineInfo* target, const EngineInfo* source) {
  if (target != nullptr) *target = source != nullptr ? *source : EngineInfo{};
}
