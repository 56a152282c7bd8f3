#include "tools/engine_cli/selfplay_record.h"

#include "record/kif_special_word.h"
#include "record/kifu_session.h"
#include "tools/kifu_files.h"

namespace cli {

bool SaveSelfplayGame(const std::string& path, int handicap, const std::array<int, 2>& levels, const SelfplayGame& game,
                      std::string& error) {
  KifuSession session;
  session.NewGame(handicap);
  Kifu& kifu = session.kifu;
  for (int side = 0; side < 2; ++side) {
    kifu.names[side] = ("engine-cli level " + std::to_string(levels[static_cast<size_t>(side)])).c_str();
  }
  int ply = 0;
  for (const PlayedMove& m : game.moves) kifu.AddSashite(ply++, m.move, m.seconds, &m.info, -1, nullptr);
  // The side to move at the end makes the closing entry: it resigned, was
  // mated, claimed the win or answered with the refused move.
  const int teban = kifu.SashiteAt(ply)->to->kyokumen.teban;
  const Sashite end(0, 0, 0, 0, KifSpecialKoma(game.result, teban), 0, 0, game.result);
  kifu.AddSashite(ply, end, 0, nullptr, -1, nullptr);
  return SaveKifuFile(path, session, error);
}

}  // namespace cli
