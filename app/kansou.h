#pragma once

#include <cstdint>

class KifuSession;
class SjString;

// The computer's review of a game against the user, in its own words: a
// header with its level, the game's length and result, and remarks on the
// user's moves that turned the game, read from the evaluations the engine
// kept with its moves. Each remark also becomes the comment of its move and
// the header the comment of the start entry.

// Result classes: 0-2 the user mated, resigned, lost on time; 3 and 4 the
// computer's win claim and foul claim; 5 the user's perpetual check; 6-8
// the computer mated, resigned, lost on time; 9 repetition; 10 anything else.
// Classes 3, 4 and 10 get no commentary.
constexpr int kKansouNoResult = 10;

// The header's name of the computer's level 0-5 (anything else: the top one).
const char* KansouLevelName(int level);
// The verdict 0 (敗勢) to 6 (勝勢) of a sente-side value seen from the
// computer's side, -1 (不明) for none; its word into *word when given.
int KansouVerdict(int32_t value, int computerSide, const char** word);
// Goes to the end of the main line and classifies the entry there.
int KansouResultClass(KifuSession& session, int userSide);
// Builds the commentary into out (empty when the game gets none); moves the
// session along the main line without restoring it.
void KansouBuild(KifuSession& session, int userSide, int level, SjString& out);
// KansouBuild with the session's current move and board restored after it.
void MakeKansou(KifuSession& session, int userSide, int level, SjString& out);
