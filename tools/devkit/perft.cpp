/*
 * Counts the legal move tree by depth: PerftCounts makes one slot for each depth, and Walk adds a
 * position's number of legal moves to its slot, then follows each move on a copy of the board.
 */
#include "tools/devkit/perft.h"

#include "tools/devkit/usi_move.h"

namespace devkit {
namespace {

void Walk(const Kyokumen& k, int ply, std::vector<uint64_t>& leaves) {
  Sashite moves[kSashiteListCapacity];
  const int n = LegalMoves(k, moves);
  leaves[static_cast<size_t>(ply)] += static_cast<uint64_t>(n);
  // The last depth is counted from the length of the move list alone, without playing its moves.
  if (ply + 1 == static_cast<int>(leaves.size())) return;
  for (int i = 0; i < n; ++i) {
    Kyokumen next = k;
    next.Move(moves[i]);
    Walk(next, ply + 1, leaves);
  }
}

}  // namespace

std::vector<uint64_t> PerftCounts(const Kyokumen& k, int depth) {
  std::vector<uint64_t> leaves(static_cast<size_t>(depth), 0);
  // Walk writes to its slot at once, so depth 0 must not reach it and gives an empty list.
  if (depth > 0) Walk(k, 0, leaves);
  return leaves;
}

}  // namespace devkit
