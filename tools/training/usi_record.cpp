/*
 * Replays USI moves into a new game, reading and checking each against the position the earlier
 * ones left. After a failure the session still holds the moves added so far, so callers must not
 * save it.
 */
#include "tools/training/usi_record.h"

#include "record/kifu_session.h"
#include "tools/devkit/usi_move.h"

bool MakeUsiRecord(int handicap, const std::vector<UsiMove>& moves, KifuSession& session, std::string& error) {
  session.NewGame(handicap);
  Kifu& kifu = session.kifu;
  for (std::size_t ply = 0; ply < moves.size(); ++ply) {
    const int at = static_cast<int>(ply);
    const Kyokumen& board = kifu.SashiteAt(at)->to->kyokumen;
    Sashite move;
    if (!devkit::ParseUsiMove(board, moves[ply].text, move) || !devkit::IsLegal(board, move)) {
      error = "move " + std::to_string(ply + 1) + " " + moves[ply].text + " is not legal";
      return false;
    }
    kifu.AddSashite(at, move, 0, nullptr, -1, nullptr);
    // Index 0 is the start position, so the first move's comment goes to 1.
    if (!moves[ply].comment.empty()) kifu.SetComment(at + 1, moves[ply].comment.c_str());
  }
  return true;
}
