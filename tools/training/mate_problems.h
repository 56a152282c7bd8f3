#pragma once

#include <filesystem>
#include <string>

// The mate problems of the install tree from the composer's file (see
// tools/mates/compose_mates.cpp): one record per problem under
// kifu/edotsume/, set up as a mate problem (the first player's king in the
// box) with the solution as its main line and "N手詰" as its start comment;
// the index kifu/edotsume.dir with one folder per length; and data/tsume.dat,
// the 48 problems of the mate-problem table in three groups of 16, shortest
// first. No command reads the table's numbers for their meaning, so each
// line holds the problem's number, its length and 0.
bool MakeMateProblems(const std::filesystem::path& source, const std::filesystem::path& install, std::string& error);
