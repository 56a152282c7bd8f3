#pragma once

// The hand texts beside a printed board diagram.

#include <string>

class Kyokumen;

// A count of pieces in kanji: tens as "十" repeated, then the units digit
// ("十八" for 18, "二十" is never written: 20 is "十十"); empty for 1 or less.
std::string HandCountKanji(int count);

// "▲先手" ("▲下手" in a handicap game) or "△後手" ("△上手"), "　", and
// each piece in the side's hand from 飛 down to 歩 with its count above 1.
std::string PrintHandText(const Kyokumen& board, int side);
