#pragma once

#include <string>

class Kifu;

// The question after a mate search: "N手詰めです。詰め手順は、" with the
// first 20 moves of the record's main line two a line, "　…以下略" when it
// goes on, and whether to take the line into the record. CP932.
std::string MateLineText(const Kifu& line);
