#pragma once

#include <string>
#include <vector>

#include "record/kyokumen.h"
#include "record/position_check.h"

namespace cli {

// A start position and the moves played from it, every move legal by the
// application's rules.
struct GamePosition {
  Kyokumen start;
  std::vector<Sashite> moves;
};

// Reads "SFEN" and USI moves; false with the reason when either is bad or
// the position breaks the game's rules (`kings`: which side may lack a king).
bool ParsePosition(const std::string& sfen, const std::vector<std::string>& usi, GamePosition& out, std::string& error,
                   KingRule kings = KingRule::kBoth);

// The board after the moves.
Kyokumen BoardAfter(const GamePosition& p);

// The USI text of a completed record move.
std::string Usi(const Sashite& s);

}  // namespace cli
