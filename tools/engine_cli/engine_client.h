#pragma once

#include <string>
#include <vector>

#include "engine/interface/engine_interface.h"
#include "record/kyokumen.h"

// The engine as the application drives it: the game set-up with the
// install tree's tables and book, and a request block filled from a board
// and the record's moves (latest first) for every call.

struct ThinkOptions {
  int level = 3;
  int mainMs = 0;
  int byoyomiMs = 1000;
  bool book = true;
};

struct EngineAnswer {
  int code = kChubanNoMove;  // computer_chuban's result
  Sashite move;              // completed from the board when code is 0
  EngineInfo info;
};

class EngineClient {
 public:
  // `folder` is the install folder in the system's form ("\\...\\bin\\").
  explicit EngineClient(std::string folder) : folder_(std::move(folder)) {}

  // computer_open_log, then the engine's generator seeded when `seed` is 0 or more.
  static void OpenEngine(long long seed);

  // computer_game_init for a game from `start` with the book of `bookLevel`
  // (none when negative); false when the engine reports no memory.
  bool NewGame(const Kyokumen& start, int bookLevel);
  void SetPosition(const Kyokumen& start, std::vector<Sashite> moves);
  const Kyokumen& Board() const { return board_; }
  const std::vector<Sashite>& Moves() const { return moves_; }

  // Fills the request for the current position.
  void FillRequest(ComputerRequest& r, const ThinkOptions& o, bool ponder);
  // The answer of computer_chuban for a filled request.
  EngineAnswer Answer(ComputerRequest& r, int code) const;
  EngineAnswer Think(const ThinkOptions& o);

  std::string TableFile() const { return folder_ + "data\\z2_0.sdb"; }
  std::string BookFile(const Kyokumen& start, int level) const;

 private:
  std::string folder_;
  Kyokumen start_;
  Kyokumen board_;
  std::vector<Sashite> moves_;
  std::vector<RecordMove> record_;  // moves_, latest first
  int senkei_[2] = {0, 0};
};

// USI text of a packed engine move ("7g7f", "P*5e", "8h2b+").
std::string PackedUsi(PackedMove packed);
