#pragma once

#include <string>
#include <vector>

#include "engine/position/engine_position.h"

// engine_probe: shows what the engine makes of one position, one command per
// engine subject. Each command lives in a file of its own and is listed in
// main.cpp.
namespace probe {

// A command's arguments after the command name. Returns the exit code.
using Command = int (*)(const std::vector<std::string>& args);

// Prints "engine_probe: <message>" and the usage line of the command to
// stderr; returns 2.
int Usage(const std::string& command, const std::string& usage, const std::string& message);

// The position of an SFEN with the engine's tables of the install folder
// set up (the piece-square file path). False, with the reason, for an SFEN
// that does not parse, a position against the game's rules (both kings
// needed) or a board the engine refuses.
bool LoadPosition(const std::string& sfen, EnginePosition& pos, std::string& error);

int EvalCommand(const std::vector<std::string>& args);
int RootMovesCommand(const std::vector<std::string>& args);

}  // namespace probe
