/*
 * Holds the process-wide change counters and puts them back to zero for every recorded ply, giving
 * each record its own square and emptying the lists.
 */
#include "engine/position/attack_change.h"

int PlyCounter = 0;
AttackChangeRecord AttackChange[kChangePlies][81];
AttackChangeRecord* ChangeListHead[kChangePlies];

void ResetAttackChanges() {
  for (int ply = 0; ply < kChangePlies; ++ply) {
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        AttackChange[ply][SquareIndex(x, y)] = {
            {0, 0}, static_cast<int8_t>(x), static_cast<int8_t>(y), nullptr, nullptr};
      }
    }
    ChangeListHead[ply] = nullptr;
  }
  PlyCounter = 0;
}
