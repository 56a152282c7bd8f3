/*
 * Looks up the change records of ply PlyCounter - 1, by list walk or square index, and treats
 * missing records as no change.
 */
#include "engine/stages/last_move_changes.h"

int IsChangedSquare(int x, int y) {
  for (const AttackChangeRecord* r = LastMoveChangeList(); r; r = r->next) {
    if (r->x == x && r->y == y) return 1;
  }
  return 0;
}

bool LostGroundOn(int side, int x, int y) {
  const AttackChangeRecord* changes = ChangesOfPly(PlyCounter - 1);
  if (!changes) return false;
  const AttackChangeRecord& r = changes[SquareIndex(x, y)];
  return r.change[side] < 0 || r.change[side ^ 1] > 0;
}
