#pragma once

#include <string>

#include "record/kyokumen.h"

// The whole position against the game's rules, for every reader of a position
// from outside (the tools, the engine entries): the pieces of a full set and
// no more, one king per side, no piece that can never move again, no two
// unpromoted pawns of a side on a file, and a side to move that cannot take
// the opponent's king.

// Which side may be without a king: a mate problem's attacker has none.
enum class KingRule {
  kBoth,
  kMoverMayLack,     // a mate problem with the attacker to move
  kOpponentMayLack,  // a mate problem with the defender to move
  kEitherMayLack,    // a mate problem with either to move: one king at least
};

// The first fault of the board itself in words ("two sente kings"): counts,
// kings, pieces that can never move, two pawns on a file; empty when none.
std::string BoardFault(const Kyokumen& k, KingRule kings = KingRule::kBoth);
bool SideToMoveCanTakeKing(const Kyokumen& k);
// BoardFault, then "the side to move can take the king".
std::string PositionFault(const Kyokumen& k, KingRule kings = KingRule::kBoth);
