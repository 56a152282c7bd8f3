#pragma once

#include "record/kifu_read_result.h"

class InStream;
class Kifu;

// Reads a .vls game file (binary, little-endian: the players, the side to
// move, the handicap, a position in the engine's board image after P moves,
// then N move records) into a fresh record graph and installs it in kifu,
// replacing the record or, with merge, merging. The start position is found
// by taking the P moves back from the stored one.
//
// Refused whole (record unchanged): a short file, a board image that holds
// anything but pieces or counts that no game can hold, wrong move counts, a
// move that does not fit the position it is taken back from or played on, a
// special entry that is not the last record, or a merge without the start
// position.
KifuReadResult ReadVls(Kifu& kifu, InStream& in, bool merge);
