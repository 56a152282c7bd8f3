#include <array>

#include "record/kifu_session.h"

// Walks back from the current move along the selected incoming moves,
// taking each back on a copy of the board. A position counts as the current
// one when its hash matches and its board, hands and side to move are equal
// too: the hash is the same for a position and its mirror with the other
// side to move.
int KifuSession::CheckSennichite() const {
  constexpr int kUndecided = -1;
  constexpr int kOccurrencesBefore = 3;
  Kyokumen board = kyokumen;
  const auto hash = board.Hash();
  // Per side: 1 while that side was in check at each of its turns so far.
  std::array<int, 2> alwaysInCheck{kUndecided, kUndecided};
  alwaysInCheck[board.teban] = board.IsOute(board.teban) ? 1 : 0;
  int occurrences = 0;
  for (const SashiteNode* m = current; m != nullptr && m->from != nullptr; m = m->from->prevs.Selected()) {
    board.Unmove(m->sashite);
    int& flag = alwaysInCheck[board.teban];
    if (flag != 0) flag = board.IsOute(board.teban) ? 1 : 0;
    if (board.Hash() != hash || !board.Equals(kyokumen)) continue;
    if (++occurrences < kOccurrencesBefore) continue;
    if (alwaysInCheck[0] == 1) return kSashiteSennichiteGote;
    if (alwaysInCheck[1] == 1) return kSashiteSennichiteSente;
    return kSashiteSennichite;
  }
  return 0;
}
