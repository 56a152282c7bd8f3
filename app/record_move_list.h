#pragma once

#include <vector>

#include "engine/search/record_move.h"
#include "record/kifu_session.h"
#include "record/sashite.h"

// The record-move entry of a move: bytes 1-6 as they stand, a drop's
// source file 0, and the ordinary-move flag from the kind.
RecordMove CopyMoveRecord(const Sashite& s);

// The moves from the session's current one back to the start along each
// position's selected incoming move, latest first, after `spare` zeroed
// entries and followed by the end entry (flag 0). The request's count is
// the list's size less one.
std::vector<RecordMove> RecordMoveList(const KifuSession& session, int spare);
