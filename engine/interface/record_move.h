#pragma once

#include <cstdint>

// One move of the record as the engine thread hands it over, latest first.
struct RecordMove {
  int8_t fromFile;  // 1-9; 0 for a drop
  int8_t fromRank;  // for a drop the dropped piece type
  int8_t toFile;
  int8_t toRank;
  int8_t koma;      // moving piece byte
  int8_t captured;  // captured piece byte, 0 none
  int8_t promote;
  int8_t ordinary;  // 1 for an ordinary move
};
static_assert(sizeof(RecordMove) == 8);
