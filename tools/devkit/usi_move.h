#pragma once

#include <span>
#include <string>
#include <string_view>

#include "record/kyokumen.h"

// USI move text ("7g7f", "8h2b+", "P*5e") and legal move lists, for tests and tools.
namespace devkit {

// Parses a move of the side to move and completes it from the board; false when
// the text is malformed or its source holds nothing. Legality is not checked.
bool ParseUsiMove(const Kyokumen& k, std::string_view text, Sashite& s);
std::string FormatUsiMove(const Sashite& s);
// The text of a move from its parts: a drop of the piece lettered `dropLetter`
// ('P' ... 'R') to the target, or with `dropLetter` 0 a board move.
std::string UsiMoveText(char dropLetter, int fromFile, int fromRank, int toFile, int toRank, bool promote);

// The legal moves of the side to move under the application rules: generated
// moves that do not leave the own king attacked and are not pawn-drop mates.
int LegalMoves(const Kyokumen& k, std::span<Sashite> out);
bool IsLegal(const Kyokumen& k, const Sashite& s);

}  // namespace devkit
