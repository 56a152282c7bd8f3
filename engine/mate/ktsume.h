#pragma once

#include <cstdint>
#include <span>

#include "engine/mate/ktsume_key.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// ktsume: does the side to move mate by checks against any defence? A
// proof-number search with a raised threshold over its own table. The
// attacker is the side to move; mate by a pawn drop does not count.

enum KTsumeResult {
  kKTsumeMate = 0,
  kKTsumeNoMate = 2,
  kKTsumeKingCapturable = 3,  // the opponent's king stands attacked already
  kKTsumeNoMemory = 4,        // the mate query's own table could not be had
  kKTsumeUndecided = 5,       // the threshold ran out
  kKTsumeTimeOut = 6,
  kKTsumeRefused = 7,  // a board no game can reach (hands beyond the sets)
};

// In 10 ms units; 0 stops a running solve at its next time check. Safe to
// call from any thread.
void SetKTsumeTimeLimit(int limit);

// The mate test on the game's table, with the first move of a mate.
int KTsumeCheck(EnginePosition& pos, EngineMove& best, int limit);

// The mate query on a table of its own of `kilobytes`: on kKTsumeMate the
// proof line (the longest defence, preferring one that uses up the
// attacker's hand). The game's table is left as it was.
int KTsumeSolve(EnginePosition& pos, std::span<const EngineMove>& answer, uint64_t kilobytes, int limit);

// The threshold loop over the root on the current table.
int KTsumeIterate(EnginePosition& pos, EngineMove& best);
// KTsumeIterate, and on a mate the proof line into the answer buffer.
int KTsumeSolvePv(EnginePosition& pos);

// 0 when the table alone shows a mate, with its move; else 1.
int KTsumeQuick(EnginePosition& pos, EngineMove& move);

// The main search's re-test of a stored threat: `nodeKey` is the key of a
// position (made with the threatening side as the attacker) where the other
// side's `move` (or a pass) left a mate the table proves. 0 when the side to
// move of `pos` mates, by the table or by replaying that proof here, with
// the mating move; else 1. Works on the game's table within `limit`.
int KTsumeThreatCheck(const KTsumeHashKey& nodeKey, const EngineMove& move, EnginePosition& pos, EngineMove& mate,
                      int limit);

// The proven move of an attacker position from the table (exact, or from a
// position with fewer pieces in hand), playable and checking; false if none.
bool KTsumeProbeBest(EnginePosition& pos, const KTsumeHashKey& key, EngineMove& move);

// The answer buffer of the last KTsumeSolvePv.
std::span<const EngineMove> KTsumeAnswer();
// Whether the attacker's hand is empty at the end of the answer.
bool KTsumeAnswerHandEmpty();
