#pragma once

#include <cstdint>

// The application's state word: the mode in bits 0-3, the game kind in bits
// 4-7 (meaningful in a game), then busy bits and permissions. Every menu
// command is enabled from it, the side to move and the session alone.
namespace mode_word {

inline constexpr uint32_t kModeMask = 0x0F;
inline constexpr uint32_t MODE_KANSHO = 0;    // record viewing
inline constexpr uint32_t MODE_BANMEN = 1;    // board edit
inline constexpr uint32_t MODE_KIFUEDIT = 2;  // record edit
inline constexpr uint32_t MODE_TAIKYOKU = 6;  // a game

inline constexpr uint32_t kKindMask = 0xF0;
inline constexpr uint32_t KIND_TSUUJOU = 0x00;
inline constexpr uint32_t KIND_AMAKUCHI = 0x30;
inline constexpr uint32_t KIND_KARAKUCHI = 0x40;
inline constexpr uint32_t KIND_GEKIKARA = 0x50;
inline constexpr uint32_t KIND_JOSEKI = 0x60;
inline constexpr uint32_t KIND_MEKAKUSHI = 0x70;

inline constexpr uint32_t BUSY_COMP = 0x100;
inline constexpr uint32_t BUSY_HINT = 0x400;
inline constexpr uint32_t BUSY_TSUMI = 0x800;
inline constexpr uint32_t BUSY_REPLAY = 0x1000;
inline constexpr uint32_t BUSY_PRELUDE = 0x2000;
inline constexpr uint32_t BUSY_VOICE = 0x8000;
inline constexpr uint32_t BUSY_ANALYZE = 0x10000;
inline constexpr uint32_t HINT_DISCARD = 0x20000;
inline constexpr uint32_t COMP_VS_COMP = 0x40000;
inline constexpr uint32_t SUSPENDED = 0x100000;
inline constexpr uint32_t CAN_SUSPEND = 0x200000;
inline constexpr uint32_t CAN_MATTA = 0x800000;
inline constexpr uint32_t CAN_CHEAT = 0x1000000;
inline constexpr uint32_t CAN_HINT = 0x2000000;
inline constexpr uint32_t CAN_INPUT = 0x8000000;
inline constexpr uint32_t LEGAL_INPUT = 0x10000000;

// Board edit and record edit as their commands enter them.
inline constexpr uint32_t kBanmenEdit = CAN_INPUT | MODE_BANMEN;
inline constexpr uint32_t kKifuEdit = LEGAL_INPUT | CAN_INPUT | MODE_KIFUEDIT;

// "Busy": the computer thinks or a hint, replay, prelude, voice wait or
// analysis runs.
inline constexpr uint32_t kBusyMask = BUSY_COMP | BUSY_HINT | BUSY_REPLAY | BUSY_PRELUDE | BUSY_VOICE | BUSY_ANALYZE;

constexpr uint32_t Mode(uint32_t word) { return word & kModeMask; }
constexpr uint32_t Kind(uint32_t word) { return word & kKindMask; }
constexpr bool IsBusy(uint32_t word) { return (word & kBusyMask) != 0; }
constexpr bool IsViewingOrEditing(uint32_t word) { return Mode(word) <= MODE_KIFUEDIT; }

// The board input a view may accept: 0 none, 1 free placement (board edit),
// 2 moves checked by the rules.
constexpr int InputKind(uint32_t word, bool computerToMove) {
  if (!(word & CAN_INPUT) || IsBusy(word)) return 0;
  if (Mode(word) == MODE_TAIKYOKU && computerToMove) return 0;
  return (word & LEGAL_INPUT) ? 2 : 1;
}

}  // namespace mode_word
