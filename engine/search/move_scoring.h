#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"
#include "engine/search/scored_move.h"

// How the search orders its moves, and the small judgements that steer it.

constexpr int kNoCaptureGain = -100000;
constexpr int kNoThreatGain = -10000;

// The root's first order: every entry's score from the evaluation after the
// move, its piece-square change and what the opponent can win back. A mate
// scores 1,000,000 and leaves every other entry 0. In check, or with the
// opponent's king attacked, the root is scored like any stage list.
void ScoreRootMoves(EnginePosition& pos, ScoredMove* head);
// The ordering scores of a stage list: exchange values where the target is
// attacked, material gains elsewhere.
void ScoreMoves(const EnginePosition& pos, ScoredMove* head);

// The best exchange the side to move can start on an opponent piece, or
// kNoCaptureGain; the same over the threat-line squares, or kNoThreatGain.
int BestCaptureGain(const EnginePosition& pos);
int BestThreatGain(const EnginePosition& pos);

// The side's pawn that moved last (`own`) capturing the opponent piece in
// front of it: 1 with the move written to `out`, else 0.
int PawnFollowUp(const EnginePosition& pos, const EngineMove& own, EngineMove& out);

// Moves later in the root list (from its second entry) the lance drops and
// rook file moves that a deeper twin later in the list does better.
void ReorderRootMoves(const EnginePosition& pos, ScoredMove* second);

// After the mover's move (made with the change list): bit 0 it captured a
// piece other than a pawn, bit 1 the attack on the opponent's king zone
// changed for the mover, bit 2 its own king zone changed against it.
constexpr int kZoneCapture = 1;
constexpr int kZoneEnemyKing = 2;
constexpr int kZoneOwnKing = 4;
int KingZoneChanged(const EnginePosition& pos, const EngineMove& move);

// A quiet rook, gold, silver, king or dragon move without promotion.
int IsQuietMajorMove(const EngineMove& move);
// The opponent's last move pushed a pawn against the side to move's king.
int DangerousPawnPush(const EnginePosition& pos, const EngineMove& last);

// Removes the moves after which the opponent mates in one, lowering
// `count`; null when none is left.
EngineMove* FilterTsume1Replies(EnginePosition& pos, EngineMove* head, int& count);
