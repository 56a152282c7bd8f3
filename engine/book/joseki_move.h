#pragma once

#include <cstdint>

// A book move in 16 bits, in the frame of the side to move (the mover is
// always the first player; for the second player every square is turned by
// 180 degrees): bits 0-12 (to-rank - 1) * 810 + (to-file - 1) * 90 +
// (from-rank - 1) * 10 + (from-file - 1), bit 13 promotion, bits 14-15 the
// level (0 the most recommended). A drop has from-file code 9 and the dropped
// kind in the from-rank field, in the application's piece numbering
// (1 歩 .. 7 飛) and in no other.

struct JosekiMoveFields {
  int fromFile;  // 1-9; 0 for a drop
  int fromRank;  // 1-9; for a drop the application's piece type 1-7
  int toFile;
  int toRank;
  bool promote;
  int level;  // 0-3
};

constexpr int kJosekiLevels = 4;

constexpr JosekiMoveFields JosekiDecodeMove(uint16_t move) {
  const int v = move & 0x1FFF;
  const int source = v % 90;
  const int target = v / 90;
  const bool drop = source % 10 == 9;
  return {drop ? 0 : source % 10 + 1, source / 10 + 1, target % 9 + 1, target / 9 + 1,
          ((move >> 13) & 1) != 0,    move >> 14};
}

// The fields must be in range (squares 1-9, a drop's type 1-7, level 0-3).
constexpr uint16_t JosekiEncodeMove(const JosekiMoveFields& m) {
  const int source = m.fromFile == 0 ? (m.fromRank - 1) * 10 + 9 : (m.fromRank - 1) * 10 + (m.fromFile - 1);
  const int v = (m.toRank - 1) * 810 + (m.toFile - 1) * 90 + source;
  return static_cast<uint16_t>(v | (m.promote ? 1 << 13 : 0) | (m.level << 14));
}

// The move turned by 180 degrees (the other side's frame); a drop keeps its
// from-file 0 and its piece type.
constexpr JosekiMoveFields JosekiTurnMove(JosekiMoveFields m) {
  if (m.fromFile != 0) {
    m.fromFile = 10 - m.fromFile;
    m.fromRank = 10 - m.fromRank;
  }
  m.toFile = 10 - m.toFile;
  m.toRank = 10 - m.toRank;
  return m;
}
