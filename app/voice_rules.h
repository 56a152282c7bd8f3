#pragma once

#include <string_view>
#include <vector>

// Which clips the player speaks for each event: the slots of one utterance
// in order, empty when the event says nothing. `set` is the voice set, 0 or
// 1; any other set says nothing.
namespace voice_rules {

using Clips = std::vector<int>;

Clips KomaOto(bool second);
// Phrase 0-22 of group 0-8.
Clips Phrase(int group, int phrase);
// The seconds left in a byoyomi: 1-9, 10, 20, ..., 60.
Clips SecondCount(int set, int seconds);
// The announcement of a byoyomi of 10-60 s with 0-10 extensions left.
Clips ByoyomiStart(int set, int byoyomi, int extensionsLeft);
// A tick `elapsed` seconds into a period of `byoyomi` seconds.
Clips Countdown(int set, int elapsed, int byoyomi, int extensionsLeft);
// The count of the extensions left (0-9) of all (1-10), after a side word 0-3.
Clips PeriodCount(int set, int extensionsLeft, int extensions, int sideWord);
// The reading of a move as the notation writes it (CP932): side, square or
// 同, piece, then the modifiers. A handicap game (bits neither 0 nor the
// mate-problem bit alone) names the sides 下手 and 上手.
Clips MoveReading(int set, std::string_view text, int handicap);

}  // namespace voice_rules
