#pragma once

// What the record dialogs accept, apart from their windows: the entries of
// the special-move list and the checks their OK buttons make. A refusal is
// the message the dialog shows while it stays open.

#include <array>
#include <optional>
#include <string>

// The special-move list in its order; the document maps an index to a kind.
const std::array<const char*, 12>& SpecialSashiteChoices();

// The used-time dialog refuses a negative number of seconds.
std::optional<std::string> UsedTimeRefusal(int seconds);

// The analysis dialog with a range (choice 1) refuses a first ply below 0 or
// above the last, and a last ply beyond the record's moves; choice 0 (the
// whole record) is always accepted.
std::optional<std::string> AnalysisRangeRefusal(int rangeChoice, int firstPly, int lastPly, int moves);
