/*
 * Reports wrong usage for the commands and turns an SFEN into an engine position. LoadPosition
 * parses the text, converts the board to the engine's byte array and has the engine set up the
 * position from it. The first step that fails ends the load with its reason in error.
 */
#include "tools/engine_probe/probe_command.h"

#include <cstdint>
#include <cstdio>

#include "engine/interface/board_conversion.h"
#include "engine/position/piece_square_tables.h"
#include "platform/native_path.h"
#include "tools/devkit/sfen.h"

namespace probe {

int Usage(const std::string& command, const std::string& usage, const std::string& message) {
  std::fprintf(stderr, "engine_probe: %s\nusage: engine_probe %s %s\n", message.c_str(), command.c_str(),
               usage.c_str());
  return 2;
}

bool LoadPosition(const std::string& sfen, EnginePosition& pos, std::string& error) {
  Kyokumen k;
  if (!devkit::ParseLegalSfen(sfen, k, KingRule::kBoth, &error)) {
    error = "bad SFEN: " + error;
    return false;
  }
  uint8_t board[kEngineBanSize];
  k.ToEngineBan(board);
  if (SetupEnginePosition(pos, board, k.teban) != 0) {
    error = "the engine refuses this board";
    return false;
  }
  const auto folder = InstallFolder();
  if (!folder) {
    error = "no install folder";
    return false;
  }
  // Set last, so a load that fails leaves the table path as it was.
  SetSdbPath(*folder);
  return true;
}

}  // namespace probe
