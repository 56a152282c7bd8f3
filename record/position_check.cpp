/*
 * Checks a position in stages and returns the first fault as text, an empty string meaning none.
 * BoardFault tests the side to move, then piece counts, kings and placement; PositionFault adds
 * the test for a king that can be taken. The order matters, since later stages use the side to
 * move as a valid 0 or 1.
 */
#include "record/position_check.h"

#include <string>

namespace {

using namespace koma;

constexpr const char* kSideNames[2] = {"sente", "gote"};
constexpr const char* kTypeNames[9] = {"", "pawn", "lance", "knight", "silver", "gold", "bishop", "rook", "king"};

// A square as USI writes it: file digit, rank letter ("5a").
std::string SquareName(int file, int rank) {
  return {static_cast<char>('0' + file), static_cast<char>('a' + rank - 1)};
}

// Adds up both hands and the board for each type, counting a promoted piece as its unpromoted
// type.
std::string CountFault(const Kyokumen& k) {
  for (int type = kFu; type <= kOu; ++type) {
    int total = k.mochigoma[0][type] + k.mochigoma[1][type];
    // Each hand is tested by itself because a negative count in one could hide a surplus in the
    // other.
    for (int side = 0; side < 2; ++side) {
      if (k.mochigoma[side][type] < 0)
        return std::string(kSideNames[side]) + " holds a negative count of " + kTypeNames[type];
    }
    // The total covers only the hands at this point; the board is added below.
    if (type == kOu && total > 0) return "a king in hand";
    for (int rank = 1; rank <= 9; ++rank) {
      for (int file = 1; file <= 9; ++file) {
        const int cell = k.At(file, rank);
        if (IsPiece(cell) && Unpromoted(cell) == type) ++total;
      }
    }
    if (total > kFullSet[type]) {
      return std::to_string(total) + " pieces of type " + kTypeNames[type] + " (a full set has " +
             std::to_string(kFullSet[type]) + ")";
    }
  }
  return {};
}

// With gote to move, kMoverMayLack excuses gote alone and kOpponentMayLack sente alone.
bool MayLackKing(KingRule rule, int side, int mover) {
  switch (rule) {
    case KingRule::kBoth: return false;
    case KingRule::kMoverMayLack: return side == mover;
    case KingRule::kOpponentMayLack: return side != mover;
    case KingRule::kEitherMayLack: return true;
  }
  return false;
}

std::string KingFault(const Kyokumen& k, KingRule rule) {
  int kings[2] = {0, 0};
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const int cell = k.At(file, rank);
      if (IsPiece(cell) && Type(cell) == kOu) ++kings[Side(cell)];
    }
  }
  // Holds under every rule, so kEitherMayLack still needs one king.
  if (kings[0] + kings[1] == 0) return "no king on the board";
  for (int side = 0; side < 2; ++side) {
    if (kings[side] > 1) return std::string("two ") + kSideNames[side] + " kings";
    if (kings[side] == 0 && !MayLackKing(rule, side, k.teban)) return std::string("no ") + kSideNames[side] + " king";
  }
  return {};
}

std::string PlacementFault(const Kyokumen& k) {
  for (int file = 1; file <= 9; ++file) {
    bool pawn[2] = {false, false};
    for (int rank = 1; rank <= 9; ++rank) {
      const int cell = k.At(file, rank);
      if (!IsPiece(cell)) continue;
      const int side = Side(cell), type = Type(cell);
      // Only pawn, lance and knight, the types up to kKei, can run out of moves.
      if (type <= kKei && !HasFurtherMove(type, side, rank)) {
        return std::string("a ") + kSideNames[side] + " " + kTypeNames[type] + " on " + SquareName(file, rank) +
               " can never move";
      }
      // A promoted pawn has another type, so it may share a file with an unpromoted one.
      if (type != kFu) continue;
      if (pawn[side]) {
        return std::string("two unpromoted ") + kSideNames[side] + " pawns on file " + std::to_string(file);
      }
      pawn[side] = true;
    }
  }
  return {};
}

}  // namespace

std::string BoardFault(const Kyokumen& k, KingRule kings) {
  if (k.teban != 0 && k.teban != 1) return "no side to move";
  if (std::string fault = CountFault(k); !fault.empty()) return fault;
  if (std::string fault = KingFault(k, kings); !fault.empty()) return fault;
  return PlacementFault(k);
}

bool SideToMoveCanTakeKing(const Kyokumen& k) {
  Sashite capture[1];
  // Asks the move generator for any move of the side to move that captures a king; one is enough.
  return k.GenerateSashite(capture, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece, kOu, kAnyFilter,
                           k.teban) > 0;
}

std::string PositionFault(const Kyokumen& k, KingRule kings) {
  if (std::string fault = BoardFault(k, kings); !fault.empty()) return fault;
  return SideToMoveCanTakeKing(k) ? "the side to move can take the king" : std::string();
}
