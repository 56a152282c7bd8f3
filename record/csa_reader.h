#pragma once

#include "record/kifu_read_result.h"

class InStream;
class Kifu;

// Reads a CSA file into a fresh record graph and installs it in kifu,
// replacing the record or, with merge, merging. The preamble gives the
// names ("N+", "N-"), header values ("$EVENT:" ...) and the start position:
// "PI" (the even start, less the pieces it lists), "P1".."P9" rows, "P+" and
// "P-" pieces and hands ("00AL": every piece left), and "+" or "-" for the
// side to move. Then moves ("+7776FU"), their times ("T12") and a closing
// word ("%TORYO") that ends the reading.
//
// Refused (record unchanged): a file with no name, position or side
// statement, a position no game can hold, with strict any statement the
// preamble does not know, or a merge without the start position. Stopped
// (what came before installed): a move statement that cannot be read or an
// illegal move.
KifuReadResult ReadCsa(Kifu& kifu, InStream& in, bool merge, bool strict);
