#pragma once

#include "record/kifu_read_result.h"

class InStream;
class Kifu;

// Reads a BKF file, or any KIF file whose moves carry ply numbers, into a
// fresh record graph and installs it in kifu: replacing the record, or with
// merge adding the moves below the equal position of the record.
//
// Refused (record unchanged): an invalid header, a header not followed by
// the column header line or the move of ply 1, or a merge without the start
// position. Stopped (what came before installed): a line that is no move,
// an illegal move, or a jump line to a missing label, to a different
// position, to a position above the jump, or one that would drop positions
// already read.
KifuReadResult ReadBkf(Kifu& kifu, InStream& in, bool merge);
