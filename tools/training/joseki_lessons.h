#pragma once

#include <filesystem>
#include <string>

// The joseki dojo's lessons from their source lessons.txt (its format is
// described at its top): the lesson records under training/joseki/ with our
// comments on their moves, the lesson lists data/joseki0.dat and
// data/joseki1.dat, the summaries data/josekimemo.dat and, through the book
// builder, the lesson books joseki/j{strategy}{lesson}{level}000.jdb that the
// computer follows in a lesson game. Text goes out in CP932. False, with the
// reason, for a malformed source, an illegal move or a failed write.
bool MakeJosekiLessons(const std::filesystem::path& source, const std::filesystem::path& install, std::string& error);
