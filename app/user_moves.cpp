/*
 * Sums up a finished game from its selected line of moves and folds the result into a course's
 * stored best values.
 */
#include "app/user_moves.h"

#include "record/kifu.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

PlayedGame SummarizeUserMoves(const Kifu& kifu, int userSide) {
  PlayedGame game;
  for (const SashiteNode* m = kifu.Root()->to->SelectedNext(); m != nullptr && m->sashite.kind == kSashiteMove;
       m = m->to->SelectedNext()) {
    // Each pass overwrites the count, so the last move's ply remains; a record without moves
    // leaves 0.
    game.plies = m->to->tesuu;
    if (m->from->kyokumen.teban == userSide) game.userSeconds += m->seconds;
  }
  return game;
}

void KeepBest(int& fewestMoves, int& shortestSeconds, const PlayedGame& game) {
  if (fewestMoves < 1 || fewestMoves > game.plies) fewestMoves = game.plies;
  if (shortestSeconds < 1 || shortestSeconds > game.userSeconds) shortestSeconds = game.userSeconds;
}
