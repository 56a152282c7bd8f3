#pragma once

#include "record/kifu_read_result.h"

class InStream;
class Kifu;

// Reads a KI2 file (a KIF header, then moves in relative notation several
// to a text line, "*" comments, "変化：N手" variations and the summary line
// "まで…" that ends the game) into a fresh record graph and installs it in
// kifu, replacing the record or, with merge, merging.
//
// Refused (record unchanged): an invalid header, or a merge without the
// start position. Stopped (what came before installed): a move that cannot
// be read, is not the side to move's, or is illegal.
KifuReadResult ReadKi2(Kifu& kifu, InStream& in, bool merge);
