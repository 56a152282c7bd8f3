#pragma once

#include <filesystem>
#include <string>

// The self-play games among the records to view, from their source
// selfplay.txt (its format is described at its top): each record that
// engine-cli selfplay wrote under data/training/selfplay/ (every move with
// the engine's evaluation and predicted reply) gets the commentary as its
// comments, with a fixed seed, and goes to kifu/kansho/selfplay/; a folder
// of kifu/kansho.dir lists them. False, with the reason, for a malformed
// source, a record that does not read or a failed write.
bool MakeSelfplayGames(const std::filesystem::path& source, const std::filesystem::path& install, std::string& error);
