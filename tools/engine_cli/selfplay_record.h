#pragma once

#include <array>
#include <string>
#include <vector>

#include "record/engine_info.h"
#include "record/sashite.h"

namespace cli {

// One move of a selfplay game with what the engine said about it.
struct PlayedMove {
  Sashite move;
  EngineInfo info;
  int seconds = 0;
};

// A selfplay game: the legal moves in the order played and the kind of the
// entry that ended it.
struct SelfplayGame {
  std::vector<PlayedMove> moves;
  int result = kSashiteChudan;
};

// Saves the game from the handicap's start as a record file in the format
// of the path's extension, the way the program saves a game: every move with
// its seconds and engine info, then the entry that ended it. An existing
// file is replaced only by a complete record. False with a message.
bool SaveSelfplayGame(const std::string& path, int handicap, const std::array<int, 2>& levels, const SelfplayGame& game,
                      std::string& error);

}  // namespace cli
