#pragma once

// The text form of a profile, as the store file holds it:
//
//   # profile 1
//   section "User"
//     "LastUser" string "佐藤"
//     "MachineSpeed" dword 1200
//   section "User" "佐藤"
//   section "User" "佐藤" "通常対局"
//     "data" string "0:1:0:5"
//
// One line per section in tree order (parents first, children in their
// order), each followed by its values in their order; a section line names
// the whole path. Names and strings are quoted UTF-8, and every byte that
// UTF-8 cannot carry exactly back to its CP932 bytes (control bytes, a
// character with a second CP932 code, a byte that is no character) is
// written \xHH; \" and \\ stand for themselves. Blank lines and lines that
// begin with '#' are comments. The root's values, when it has any, follow a
// bare "section" line.

#include <string>
#include <string_view>

#include "platform/profile_store.h"

std::string FormatProfile(const ProfileSection& root);

struct ProfileParseError {
  int line = 0;  // 1-based
  std::string expected;
};

// Fills root from text; on an error root is left empty and the error says
// where and what was expected.
bool ParseProfile(std::string_view text, ProfileSection& root, ProfileParseError& error);
