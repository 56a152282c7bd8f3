#pragma once

#include <string>
#include <vector>

class KifuSession;

// A record made from USI move text: the session starts a new game of the
// handicap bit set and gets the moves in order as its main line, each with
// its comment (empty: none). False, with the offending move named, when a
// move is malformed or not legal under the program's rules.
struct UsiMove {
  std::string text;     // "7g7f"
  std::string comment;  // CP932, "" for none
};
bool MakeUsiRecord(int handicap, const std::vector<UsiMove>& moves, KifuSession& session, std::string& error);
