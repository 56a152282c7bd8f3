#pragma once

#include "record/kifu_read_result.h"

class InStream;
class Kyokumen;
class SjString;

class Kifu;

// Reads a marked-move KIF file (header, empty line, nine board rows, two
// hand lines, empty line, then "▲７六歩" moves with "変化" variations) into a
// fresh record graph and installs it in kifu, replacing the record or, with
// merge, merging.
//
// Refused (record unchanged): an invalid header or position block, pieces
// that form no named set when the header declares one, or a merge without
// the start position. Stopped: a move that cannot be read or is illegal.
KifuReadResult ReadKif(Kifu& kifu, InStream& in, bool merge);

// The next line that, trimmed on the right, does not start with "#" (empty
// lines included), trimmed on the right; -1 at the end.
int ReadKifLine(InStream& in, SjString& line);

// The nine board rows ("|" rows as in a diagram, or ":" rows of one
// character a square) and the two hand lines; 0, or -1. goteHandStated is
// set when gote's hand line states a hand (not 残り全部).
int ReadKifKyokumen(InStream& in, Kyokumen& board, bool& goteHandStated);
