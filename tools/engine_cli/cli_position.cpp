/*
 * Builds a checked game position from SFEN and USI text, and replays or prints its moves. Each
 * move is parsed and tested on the board left by the moves before it, so their order matters.
 */
#include "tools/engine_cli/cli_position.h"

#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace cli {

bool ParsePosition(const std::string& sfen, const std::vector<std::string>& usi, GamePosition& out, std::string& error,
                   KingRule kings) {
  // A failure part way can leave out holding the moves accepted so far, so callers must test the
  // result or the error.
  out = GamePosition{};
  if (!devkit::ParseLegalSfen(sfen == "startpos" ? std::string(devkit::kStartSfen) : sfen, out.start, kings, &error)) {
    error = "bad SFEN: " + error;
    return false;
  }
  Kyokumen board = out.start;
  for (const std::string& text : usi) {
    Sashite s;
    if (!devkit::ParseUsiMove(board, text, s) || !devkit::IsLegal(board, s)) {
      error = "illegal move " + text;
      return false;
    }
    board.Move(s);
    out.moves.push_back(s);
  }
  return true;
}

Kyokumen BoardAfter(const GamePosition& p) {
  Kyokumen board = p.start;
  for (const Sashite& s : p.moves) board.Move(s);
  return board;
}

std::string Usi(const Sashite& s) { return devkit::FormatUsiMove(s); }

}  // namespace cli
