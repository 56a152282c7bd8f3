#pragma once

#include <cstdint>

// Per ply and square, the net change of each side's attacker count caused by
// the move made at that ply, and for a capture the list of squares whose
// defence it changed. The search's generators read them to find what the last
// move created. Process-wide: one engine per process.

constexpr int kChangePlies = 40;

struct AttackChangeRecord {
  int8_t change[2];
  int8_t x;
  int8_t y;
  AttackChangeRecord* next;
  AttackChangeRecord* prev;
};

// Moves made since the last reset (passes not counted).
extern int PlyCounter;
// Records exist for plies 0-39 only; moves made deeper keep no changes.
extern AttackChangeRecord AttackChange[kChangePlies][81];
extern AttackChangeRecord* ChangeListHead[kChangePlies];

constexpr int SquareIndex(int x, int y) { return (x - 1) * 9 + (y - 1); }

// All counters 0, lists empty, PlyCounter 0.
void ResetAttackChanges();

// The counters of a ply, or nullptr beyond the recorded plies.
inline AttackChangeRecord* ChangesOfPly(int ply) {
  return ply >= 0 && ply < kChangePlies ? AttackChange[ply] : nullptr;
}
// The change list of a ply; empty beyond the recorded plies.
inline AttackChangeRecord* ChangeListOfPly(int ply) {
  return ply >= 0 && ply < kChangePlies ? ChangeListHead[ply] : nullptr;
}
