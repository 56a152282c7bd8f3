#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The mate-problem solver: the computer's side of a mate-problem game. In
// check it defends with the evasion that resists longest; otherwise it plays
// the first move of the shortest mate. Iterative deepening over checks and
// evasions with the rules of mate problems: no mate by a pawn drop, futile
// interpositions skipped, the longest defence and then the fewest pieces left
// over. Independent of ktsume.

// Result codes of a search.
constexpr int kTsumeMate = 0;
constexpr int kTsumePawnDropOnly = 2;  // the only mates found are pawn-drop mates
constexpr int kTsumePruned = 29998;    // not solved, some moves were pruned
constexpr int kTsumeFarDropsSkipped = 29999;
constexpr int kTsumeNoMate = 30000;
constexpr int kTsumeAborted = 30001;  // time limit, stop or the move store's end

constexpr int kTsumeMaxLine = 201;
constexpr int kTsumeLineRoom = kTsumeMaxLine + 2;  // a line buffer: the moves and the end marker
constexpr int kTsumeMaxDepth = 200;
constexpr int kTsumeNoLimit = 1111111;
constexpr int8_t kTsumeLineEnd = -99;  // from_x of the marker after a recorded mate

// In 10 ms units, kTsumeNoLimit for none; 0 stops a running search at its next
// 16-node check. Safe to call from any thread.
void SetTsumeReplyTimeLimit(int limit);

// The computer's reply: 0 (a move was written, or none found: from_x -1),
// 1 (it attacks but the defender has no king), 2 (it is mated by the
// user's pawn drop). `depthLimit` bounds the mates the defence looks for.
int TsumeReplyMove(EnginePosition& pos, const EngineMove& lastMove, EngineMove& result, int depthLimit);

// The side to move attacks; on kTsumeMate the line (ended by a marker) holds
// the shortest mate with the longest defence and `length` its plies. A depth
// limit d > 0 gives up with kTsumeNoMate once no mate of d plies or fewer
// exists; 0 searches to the deepest depth.
int TsumeSolveIterative(EnginePosition& pos, int& length, EngineMove line[kTsumeLineRoom], int depthLimit);
