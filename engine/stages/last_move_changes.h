#pragma once

#include "engine/position/attack_change.h"

// What the last move made (the one that raised PlyCounter to its value)
// changed: its per-square attacker counters and, for a capture, its change
// list. Both exist only when the move was made with change recording on;
// otherwise nothing reads as changed.

inline const AttackChangeRecord* LastMoveChangeList() { return ChangeListOfPly(PlyCounter - 1); }

// 1 when (x, y) is on the last move's change list, else 0.
int IsChangedSquare(int x, int y);

// The last move weakened the side on (x, y): the side lost attackers there or
// the enemy gained some.
bool LostGroundOn(int side, int x, int y);
