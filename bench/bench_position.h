#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/interface/board_conversion.h"
#include "tools/devkit/sfen.h"

// The engine position of a benchmark's SFEN; a benchmark with a bad one
// stops at once.
inline EnginePosition BenchPosition(const char* sfen) {
  Kyokumen k;
  uint8_t board[kEngineBanSize];
  if (!devkit::ParseSfen(sfen, k)) std::abort();
  k.ToEngineBan(board);
  EnginePosition pos;
  if (SetupEnginePosition(pos, board, k.teban) != 0) std::abort();
  return pos;
}
