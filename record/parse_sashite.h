#pragma once

#include "record/kyokumen.h"

// Reads one move in Japanese notation ("▲７六歩", "△同　銀", "▲５五角打",
// "▲3三銀左上") at text + position, for the side to move on board; 同 takes
// the previous target. True when exactly one move fits: out is that move,
// position is past the move text and the blanks after it, and seconds is the
// time of a following "(MM:SS/...)" or 0. False leaves position unchanged.
bool ParseSashiteText(Sashite& out, const Kyokumen& board, int prevFile, int prevRank, const char* text, int& position,
                      int& seconds);

// Seconds of a move time "(MM:SS/...)" at p: the digits at offsets 1, 2, 4
// and 5 after the parenthesis, a non-digit counting 0; reading stops at the
// end of the text. Three or more minute digits before the colon ("(123:45")
// are read as a whole.
int ReadSeconds(const char* p);
