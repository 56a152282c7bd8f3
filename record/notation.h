#pragma once

// Words of the Japanese move notation shared by its writer and its parser.

// Relative words that tell a move from the other moves of the same piece to
// the same square; written in this bit order.
enum RelativeWord : int {
  kWordMigi = 0x001,    // 右
  kWordHidari = 0x002,  // 左
  kWordNaka = 0x004,    // 中
  kWordYoru = 0x008,    // 寄
  kWordAgaru = 0x010,   // 上
  kWordHiku = 0x020,    // 引
  kWordSugu = 0x040,    // 直
  kWordYuku = 0x080,    // 行
  kWordUtsu = 0x100,    // 打
};
constexpr int kRelativeWordCount = 9;

// The text of relative word bit i (0-8).
const char* RelativeWordText(int bit);

// The word of a special record entry (kinds 1-15), or nullptr.
const char* SashiteKindWord(int kind);

// Side marks of the notation.
const char* SideMark(int side);
